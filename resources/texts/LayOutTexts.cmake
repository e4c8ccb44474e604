# Lays the interpretation texts out in the working folder's "Data/": a text that is already there
# is the user's (perhaps edited) copy and is never overwritten.
#   cmake -DSOURCE=<folder of the texts> -DTARGET=<working folder>/Data -P LayOutTexts.cmake
file(GLOB texts RELATIVE ${SOURCE} ${SOURCE}/*.txt)
file(MAKE_DIRECTORY ${TARGET})
foreach(name IN LISTS texts)
  if(NOT EXISTS ${TARGET}/${name})
    file(COPY ${SOURCE}/${name} DESTINATION ${TARGET})
  endif()
endforeach()
