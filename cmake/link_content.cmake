# cmake -DFROM=<folder> -DTO=<link> -P link_content.cmake: makes TO a symbolic link to FROM,
# replacing a folder or an older link there. A build that takes its baked assets and generated
# data from another build folder links them in, so everything that looks in its own folder finds
# them.
if(NOT EXISTS "${FROM}")
  message(FATAL_ERROR "${FROM} does not exist: build the content there first")
endif()
if(IS_SYMLINK "${TO}")
  file(READ_SYMLINK "${TO}" current)
  if(current STREQUAL "${FROM}")
    return()
  endif()
  file(REMOVE "${TO}")
elseif(IS_DIRECTORY "${TO}")
  file(REMOVE_RECURSE "${TO}")
endif()
file(CREATE_LINK "${FROM}" "${TO}" SYMBOLIC)
