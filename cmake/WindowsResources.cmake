# The Windows side of the programs' resources, made at build time from the SVG icons (librsvg's
# rsvg-convert draws them, icoutils' icotool packs the .ico): each program's icon and version
# resource, and PNG renderings of the toolbar icons for a Qt without its SVG plugins.
include_guard(GLOBAL)

find_program(AXIORA_RSVG_CONVERT rsvg-convert REQUIRED)

# The program's icon, written once for every program (and the installer).
set(AXIORA_ICON_ICO ${PROJECT_BINARY_DIR}/windows/axiora.ico CACHE INTERNAL "")

# The program's icon in the sizes the shell asks for; the largest is kept as PNG inside the file.
function(axiora_windows_icon)
  if(TARGET axiora_windows_icon)
    return()
  endif()
  find_program(AXIORA_ICOTOOL icotool REQUIRED)
  set(dir ${PROJECT_BINARY_DIR}/windows/icon)
  set(svg ${PROJECT_SOURCE_DIR}/src/resources/qt/icons/axiora.svg)
  set(pngs)
  set(commands)
  foreach(size 16 24 32 48 64 256)
    list(APPEND pngs ${dir}/axiora-${size}.png)
    list(APPEND commands COMMAND ${AXIORA_RSVG_CONVERT} -w ${size} -h ${size} -o ${dir}/axiora-${size}.png
         ${svg})
  endforeach()
  list(POP_BACK pngs large)
  add_custom_command(OUTPUT ${AXIORA_ICON_ICO}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    ${commands}
    COMMAND ${AXIORA_ICOTOOL} -c -o ${AXIORA_ICON_ICO} ${pngs} -r ${large}
    DEPENDS ${svg}
    COMMENT "Drawing the program's icon (axiora.ico)" VERBATIM)
  add_custom_target(axiora_windows_icon DEPENDS ${AXIORA_ICON_ICO})
endfunction()

# Gives `target` (a program) the icon and a version resource with the project's version.
function(axiora_windows_resources target description)
  axiora_windows_icon()
  set(AXIORA_ICON_FILE ${AXIORA_ICON_ICO})
  set(AXIORA_RC_NAME ${target})
  set(AXIORA_RC_DESCRIPTION ${description})
  set(AXIORA_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
  set(rc ${PROJECT_BINARY_DIR}/windows/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${AXIORA_ICON_ICO})
  target_sources(${target} PRIVATE ${rc})
  add_dependencies(${target} axiora_windows_icon)
endfunction()

# Sets `out` to the resources of `qrc` with each of its SVG icons drawn as a PNG of the same name
# (64 px: the toolbars scale it down). The resource keeps its name, so the program registers it
# as before.
function(axiora_png_icon_resources out qrc)
  get_filename_component(source_dir ${qrc} DIRECTORY)
  get_filename_component(name ${qrc} NAME)
  set(dir ${PROJECT_BINARY_DIR}/png_icons)
  file(STRINGS ${qrc} lines REGEX "<file>.*\\.svg</file>")
  set(entries)
  set(pngs)
  foreach(line ${lines})
    string(REGEX REPLACE ".*<file>(.*)\\.svg</file>.*" "\\1" icon ${line})
    set(png ${dir}/${icon}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}/icons
      COMMAND ${AXIORA_RSVG_CONVERT} -w 64 -h 64 -o ${png} ${source_dir}/${icon}.svg
      DEPENDS ${source_dir}/${icon}.svg VERBATIM)
    list(APPEND pngs ${png})
    string(APPEND entries "    <file>${icon}.png</file>\n")
  endforeach()
  file(WRITE ${dir}/${name}.in "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/\">\n${entries}</qresource>\n</RCC>\n")
  configure_file(${dir}/${name}.in ${dir}/${name} COPYONLY)
  set_source_files_properties(${dir}/${name} PROPERTIES OBJECT_DEPENDS "${pngs}")
  qt6_add_resources(generated ${dir}/${name})
  set_source_files_properties(${generated} PROPERTIES OBJECT_DEPENDS "${pngs}")
  set(${out} ${generated} PARENT_SCOPE)
endfunction()
