# Lays the interpretation texts out in the working folder's "Data/": a text that is already there
# is the user's (perhaps edited) copy and is never overwritten.
#   cmake -DSOURCE=<folder of the texts> -DTARGET=<working folder>/Data [-DPATTERN=*.html] -P LayOutTexts.cmake
# The sample report template is laid out the same way, with its own pattern.
if(NOT PATTERN)
  set(PATTERN "*.txt")
endif()
file(GLOB texts RELATIVE ${SOURCE} ${SOURCE}/${PATTERN})
file(MAKE_DIRECTORY ${TARGET})
foreach(name IN LISTS texts)
  if(NOT EXISTS ${TARGET}/${name})
    file(COPY ${SOURCE}/${name} DESTINATION ${TARGET})
  endif()
endforeach()
