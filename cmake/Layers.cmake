# The layer rule's tools: include folders that show a library only what it may include, and the
# refusal of includes that climb out of their folder.

set(AXIORA_INCLUDE_ROOTS ${PROJECT_BINARY_DIR}/include_roots)

# A link at `link` to `target` (a file or a folder). A system that cannot make one cannot check the
# layers, so the build stops instead of quietly letting every library see everything.
function(axiora_link target link)
  if(IS_SYMLINK ${link})
    file(READ_SYMLINK ${link} current)
    if(current STREQUAL target)
      return()
    endif()
    file(REMOVE ${link})
  endif()
  file(CREATE_LINK ${target} ${link} RESULT linked SYMBOLIC)
  if(NOT linked EQUAL 0)
    message(FATAL_ERROR "Cannot link ${link} to ${target} (${linked}): the include folders that keep "
                        "the layers apart need symbolic links")
  endif()
endfunction()

# The include folder of a core area: <root>/<area>/ holds a link to each header of src/<area>/ and
# nothing else, so the area's Qt folder below it stays out of sight. Links to headers that are gone
# are removed.
function(axiora_core_include_root area source_dir out)
  set(root ${AXIORA_INCLUDE_ROOTS}/${area})
  set(folder ${root}/${area})
  if(IS_SYMLINK ${folder})
    file(REMOVE ${folder})
  endif()
  file(MAKE_DIRECTORY ${folder})
  file(GLOB stale LIST_DIRECTORIES true "${folder}/*")
  foreach(entry ${stale})
    if(IS_SYMLINK ${entry} AND NOT EXISTS ${entry})
      file(REMOVE ${entry})
    endif()
  endforeach()
  file(GLOB headers CONFIGURE_DEPENDS "${source_dir}/${area}/*.h")
  foreach(header ${headers})
    get_filename_component(name ${header} NAME)
    axiora_link(${header} ${folder}/${name})
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# The include folder of a Qt folder `<area>/qt`: <root>/<area>/qt is a link to it.
function(axiora_qt_include_root area source_dir out)
  set(root ${AXIORA_INCLUDE_ROOTS}/${area}_qt)
  file(MAKE_DIRECTORY ${root}/${area})
  axiora_link(${source_dir}/${area}/qt ${root}/${area}/qt)
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# Every header in `dir` compiled on its own against `library`'s include folders, so that a header no
# file includes is held to the layers too.
function(axiora_header_checks name dir prefix library)
  file(GLOB headers CONFIGURE_DEPENDS "${dir}/*.h")
  set(checks)
  foreach(header ${headers})
    get_filename_component(header_name ${header} NAME_WE)
    set(check ${PROJECT_BINARY_DIR}/header_checks/${prefix}/${header_name}.cpp)
    file(CONFIGURE OUTPUT ${check} CONTENT "#include \"${prefix}/${header_name}.h\"\n")
    list(APPEND checks ${check})
  endforeach()
  if(checks)
    add_library(${name} OBJECT ${checks})
    target_link_libraries(${name} PRIVATE ${library})
    axiora_warnings(${name})
  endif()
endfunction()

# An include written with "../" reaches past the include folders into any folder of the tree, and
# one written "qt/<name>.h" reaches from an area's core file into its Qt folder beside it (the
# compiler looks beside the including file first), so no source of the program may have either.
# Checked when the build is configured, and again by the build whenever a source changes
# (axiora_relative_include_check).
set(AXIORA_RELATIVE_INCLUDE_PATTERN "^[ \t]*#[ \t]*include[ \t]*([<\"][^>\"]*\\.\\./|\"qt/)")

function(axiora_refuse_relative_includes)
  set(offenders)
  foreach(source ${ARGN})
    file(STRINGS ${source} lines REGEX "${AXIORA_RELATIVE_INCLUDE_PATTERN}")
    foreach(line ${lines})
      string(STRIP "${line}" line)
      list(APPEND offenders "  ${source}: ${line}")
    endforeach()
  endforeach()
  if(offenders)
    list(JOIN offenders "\n" listed)
    message(FATAL_ERROR "An include may not climb out of its folder with \"../\" nor reach into the "
                        "Qt folder beside it with \"qt/\"; include the header by its layer's name "
                        "(\"<area>/<name>.h\", \"<area>/qt/<name>.h\"):\n${listed}")
  endif()
endfunction()

# The sources of the program, checked at configure time and again by the build when one changes.
function(axiora_relative_include_check)
  set(sources)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.h" "${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  axiora_refuse_relative_includes(${sources})
  set(list_file ${PROJECT_BINARY_DIR}/relative_include_check/sources.txt)
  string(JOIN "\n" listed ${sources})
  file(CONFIGURE OUTPUT ${list_file} CONTENT "${listed}\n")
  set(stamp ${PROJECT_BINARY_DIR}/relative_include_check/checked.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCES=${list_file} -P ${PROJECT_SOURCE_DIR}/cmake/CheckRelativeIncludes.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${sources} ${PROJECT_SOURCE_DIR}/cmake/CheckRelativeIncludes.cmake
            ${PROJECT_SOURCE_DIR}/cmake/Layers.cmake
    COMMENT "Checking that no include climbs out of its folder" VERBATIM)
  add_custom_target(axiora_relative_include_check ALL DEPENDS ${stamp})
endfunction()
