# The build's check that no source includes with "../" (cmake/Layers.cmake):
# cmake -DSOURCES=<file listing the sources, one a line> -P CheckRelativeIncludes.cmake
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)
file(STRINGS ${SOURCES} sources)
axiora_refuse_relative_includes(${sources})
