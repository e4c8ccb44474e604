# Installs the menu entry with its command for the prefix of this installation, which is known
# only now (cmake --install --prefix): run by the install rules of resources/desktop, which set
# horion_desktop_entry (the entry), horion_desktop_made (where the one installed is made),
# horion_bindir and horion_applications (the folders, relative to the prefix or absolute).
cmake_path(ABSOLUTE_PATH horion_bindir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE
           OUTPUT_VARIABLE horion_program)
string(APPEND horion_program "/horion")
cmake_path(NORMAL_PATH CMAKE_INSTALL_PREFIX OUTPUT_VARIABLE horion_prefix)
string(REGEX REPLACE "(.)/$" "\\1" horion_prefix "${horion_prefix}")
if(horion_prefix STREQUAL "/usr" OR horion_prefix STREQUAL "/usr/local")
  set(horion_exec horion)
else()
  # Quoted as the desktop entry specification has it where the path holds a reserved character,
  # then each backslash doubled as in any value of the file; a per cent sign is doubled.
  set(horion_exec "${horion_program}")
  if(horion_exec MATCHES "[^A-Za-z0-9/._+,@=:-]")
    string(REPLACE "\\" "\\\\" horion_exec "${horion_exec}")
    string(REPLACE "\"" "\\\"" horion_exec "${horion_exec}")
    string(REPLACE "`" "\\`" horion_exec "${horion_exec}")
    string(REPLACE "$" "\\$" horion_exec "${horion_exec}")
    string(REPLACE "\\" "\\\\" horion_exec "\"${horion_exec}\"")
  endif()
  string(REPLACE "%" "%%" horion_exec "${horion_exec}")
endif()
file(READ "${horion_desktop_entry}" horion_entry)
string(REPLACE "\nExec=horion\n" "\nExec=${horion_exec}\n" horion_entry "${horion_entry}")
file(WRITE "${horion_desktop_made}" "${horion_entry}")
cmake_path(ABSOLUTE_PATH horion_applications BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE
           OUTPUT_VARIABLE horion_applications)
file(INSTALL DESTINATION "${horion_applications}" TYPE FILE FILES "${horion_desktop_made}")
