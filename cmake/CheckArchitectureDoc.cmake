# The picture of the layers in docs/architecture.md against the one the build draws
# (cmake/ArchitectureDoc.cmake), and the README's table of the core's layers against the build's list:
# cmake -DDOC=<docs/architecture.md> -DGENERATED=<the build's picture> -DLAYERS=<a;b;...>
#       -DREADME=<README.md> [-DWRITE=ON] -P CheckArchitectureDoc.cmake
# With WRITE=ON the document's picture is replaced by the build's; otherwise a difference fails.
set(begin_marker "<!-- The picture of the layers: written by the build, do not edit. -->")
set(end_marker "<!-- End of the picture. -->")
set(update "cmake --build --preset debug --target architecture_doc")

file(READ ${GENERATED} picture)
file(READ ${DOC} doc)
string(FIND "${doc}" "${begin_marker}\n" begin)
string(FIND "${doc}" "${end_marker}" end)
if(begin EQUAL -1 OR end EQUAL -1 OR end LESS begin)
  message(FATAL_ERROR "${DOC} has no picture of the layers between the lines\n  ${begin_marker}\n  ${end_marker}")
endif()
string(LENGTH "${begin_marker}\n" begin_length)
math(EXPR start "${begin} + ${begin_length}")
math(EXPR length "${end} - ${start}")
string(SUBSTRING "${doc}" ${start} ${length} committed)

if(WRITE)
  string(SUBSTRING "${doc}" 0 ${start} head)
  string(SUBSTRING "${doc}" ${end} -1 tail)
  file(WRITE ${DOC} "${head}${picture}${tail}")
  message(STATUS "Wrote the picture of the layers into ${DOC}")
elseif(NOT committed STREQUAL picture)
  message(FATAL_ERROR "The picture of the layers in ${DOC} is not the build's; the build draws:\n"
                      "${picture}\nRun `${update}` and commit the document.")
endif()

# The README's table: "| <number> | `src/<area>/` | ..." rows, in the build's order.
file(STRINGS ${README} rows REGEX "^\\| [0-9]+ \\| `src/[a-z_]+/` \\|")
set(listed "")
set(number 0)
foreach(row ${rows})
  string(REGEX MATCH "^\\| ([0-9]+) \\| `src/([a-z_]+)/`" found "${row}")
  math(EXPR number "${number} + 1")
  if(NOT CMAKE_MATCH_1 EQUAL number)
    message(FATAL_ERROR "${README}: the layer `src/${CMAKE_MATCH_2}/` is numbered ${CMAKE_MATCH_1}, not ${number}")
  endif()
  list(APPEND listed ${CMAKE_MATCH_2})
endforeach()
if(NOT listed STREQUAL LAYERS)
  message(FATAL_ERROR "${README} lists the core's layers as\n  ${listed}\nbut the build has\n  ${LAYERS}")
endif()
