# The folders an installation makes, listed beside cmake's list of the files it installs, so that
# an uninstall removes them too and only them: build/install_folders.txt, deepest first, for
#   xargs -r -d '\n' rm -f -- < build/install_manifest.txt
#   xargs -r -d '\n' rmdir --ignore-fail-on-non-empty -- < build/install_folders.txt
# A folder that was there before (/usr/local/bin, ~/.local/share/applications) is not listed.
# The rules go first and last among the install rules (horion_installed_folders_begin before the
# first add_subdirectory, horion_installed_folders_end after the last), and take the component the
# rest of the installation has, so that a package build (which installs its component only) writes
# lists of its own, as cmake writes its install_manifest_<component>.txt.

# The folders the installation puts files in, relative to the prefix: those of the install rules,
# and below the read-only files' folder and the icon theme, those of the build's trees that are
# installed whole.
function(horion_installed_folders_begin)
  set(fixed ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_DOCDIR} ${CMAKE_INSTALL_MANDIR}/man1
      ${CMAKE_INSTALL_DATADIR}/applications ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(CODE "set(horion_fixed_folders \"${fixed}\")
    set(horion_whole_trees \"${HORION_SHARED_INSTALL_DIR}=${HORION_SHARED_DIR};${CMAKE_INSTALL_DATADIR}/icons/hicolor=${CMAKE_BINARY_DIR}/icons\")")
  install(CODE [[
    set(horion_wanted ${horion_fixed_folders})
    foreach(tree IN LISTS horion_whole_trees)
      string(REGEX MATCH "^([^=]*)=(.*)$" _ "${tree}")
      set(below "${CMAKE_MATCH_1}")
      list(APPEND horion_wanted "${below}")
      file(GLOB_RECURSE inside LIST_DIRECTORIES true RELATIVE "${CMAKE_MATCH_2}" "${CMAKE_MATCH_2}/*")
      foreach(entry IN LISTS inside)
        if(IS_DIRECTORY "${CMAKE_MATCH_2}/${entry}")
          list(APPEND horion_wanted "${below}/${entry}")
        endif()
      endforeach()
    endforeach()
    cmake_path(NORMAL_PATH CMAKE_INSTALL_PREFIX OUTPUT_VARIABLE horion_prefix)
    string(REGEX REPLACE "/$" "" horion_prefix "${horion_prefix}")
    # Each wanted folder and the folders above it up to the prefix itself: those not there yet are
    # made.
    set(horion_made_folders)
    foreach(folder IN LISTS horion_wanted)
      cmake_path(ABSOLUTE_PATH folder BASE_DIRECTORY "${horion_prefix}/" NORMALIZE OUTPUT_VARIABLE folder)
      string(REGEX REPLACE "/$" "" folder "${folder}")
      string(FIND "${folder}/" "${horion_prefix}/" below)
      while(below EQUAL 0 AND NOT IS_DIRECTORY "$ENV{DESTDIR}${folder}")
        list(APPEND horion_made_folders "${folder}")
        cmake_path(GET folder PARENT_PATH folder)
        string(FIND "${folder}/" "${horion_prefix}/" below)
      endwhile()
    endforeach()
    list(REMOVE_DUPLICATES horion_made_folders)
  ]])
endfunction()

function(horion_installed_folders_end)
  install(CODE "set(horion_folders_list \"${CMAKE_BINARY_DIR}/install_folders\")")
  install(CODE [[
    if(CMAKE_INSTALL_COMPONENT)
      string(APPEND horion_folders_list "_${CMAKE_INSTALL_COMPONENT}")
    endif()
    # An installation again into the same prefix finds its folders made already: those the list
    # of the one before names stay on it.
    if(EXISTS "${horion_folders_list}.txt")
      file(STRINGS "${horion_folders_list}.txt" horion_listed)
      foreach(folder IN LISTS horion_listed)
        string(FIND "${folder}/" "${horion_prefix}/" below)
        if(below EQUAL 0 AND IS_DIRECTORY "$ENV{DESTDIR}${folder}")
          list(APPEND horion_made_folders "${folder}")
        endif()
      endforeach()
      list(REMOVE_DUPLICATES horion_made_folders)
    endif()
    # Deepest first, so that each folder is empty when its turn comes.
    list(SORT horion_made_folders ORDER DESCENDING)
    list(JOIN horion_made_folders "\n" horion_made_text)
    if(horion_made_text)
      string(APPEND horion_made_text "\n")
    endif()
    file(WRITE "${horion_folders_list}.txt" "${horion_made_text}")
  ]])
endfunction()
