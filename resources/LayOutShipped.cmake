# Lays the shipped read-only files out in the build tree's share/com.quillfen.Horion, as an
# installation holds them, and lists them with their checksums in "shipped.sha256":
#   cmake -DTEXTS=<texts> -DTEMPLATES=<templates> -DSHARED=<that folder> [-DLORD_IMAGES_TOOL=<program>]
#         -P LayOutShipped.cmake
# The folder is the build's own: it follows the sources exactly, a file dropped there is dropped
# here. The program compares the list with the one it laid out in the user's folder last, so the
# list is rewritten only when a file changed.
cmake_minimum_required(VERSION 3.25)

# Makes `target` hold exactly the files of `source` that match `pattern`.
function(mirror source target pattern)
  file(GLOB wanted RELATIVE ${source} ${source}/${pattern})
  file(GLOB present RELATIVE ${target} ${target}/${pattern})
  foreach(name IN LISTS present)
    if(NOT name IN_LIST wanted)
      file(REMOVE ${target}/${name})
    endif()
  endforeach()
  file(MAKE_DIRECTORY ${target})
  foreach(name IN LISTS wanted)
    file(COPY_FILE ${source}/${name} ${target}/${name} ONLY_IF_DIFFERENT)
  endforeach()
endfunction()

mirror(${TEXTS} ${SHARED}/Data "*.txt")
mirror(${TEMPLATES} ${SHARED}/Templates "*.html")

if(LORD_IMAGES_TOOL)
  # The drawing program keeps images already there; a fresh set follows a changed drawing.
  file(REMOVE_RECURSE ${SHARED}/Reports/graphics)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${LORD_IMAGES_TOOL}
                          ${SHARED}/Reports/graphics RESULT_VARIABLE drawn)
  if(NOT drawn EQUAL 0)
    message(FATAL_ERROR "the lord images could not be drawn (${drawn})")
  endif()
endif()

set(manifest ${SHARED}/shipped.sha256)
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${SHARED} ${SHARED}/*)
list(REMOVE_ITEM files shipped.sha256)
list(SORT files)
set(lines "")
foreach(name IN LISTS files)
  file(SHA256 ${SHARED}/${name} sum)
  string(APPEND lines "${sum}  ${name}\n")
endforeach()
set(old "")
if(EXISTS ${manifest})
  file(READ ${manifest} old)
endif()
if(NOT old STREQUAL lines)
  file(WRITE ${manifest} "${lines}")
endif()
