# The picture of the layers in docs/architecture.md, drawn from the build's own lists (AXIORA_LAYERS,
# AXIORA_QT_LAYERS) and from what the programs link, so that it cannot drift from the build:
# the test architecture_doc_is_current fails when the committed picture differs from this one, and
# the target architecture_doc writes it into the document.

set(AXIORA_ARCHITECTURE_PROGRAMS axiora axiora-cli axiora-cli-qt axiora-cli-print axiora-sim)

# The node a library of the program is drawn as, or "" for a library that is not ours.
function(axiora_architecture_node library out)
  set(node "")
  list(GET AXIORA_LAYERS -1 top_core)
  list(GET AXIORA_QT_LAYERS -1 top_qt)
  if(library STREQUAL "axiora_core")
    set(node core_${top_core})
  elseif(library STREQUAL "axiora_qt")
    set(node qt_${top_qt})
  elseif(library STREQUAL "axiora_sim")
    set(node sim)
  elseif(library MATCHES "^axiora_qt_(.+)$" AND CMAKE_MATCH_1 IN_LIST AXIORA_QT_LAYERS)
    set(node qt_${CMAKE_MATCH_1})
  elseif(library MATCHES "^axiora_(.+)$" AND CMAKE_MATCH_1 IN_LIST AXIORA_LAYERS)
    set(node core_${CMAKE_MATCH_1})
  endif()
  set(${out} ${node} PARENT_SCOPE)
endfunction()

# A chain of layers from the top down: each arrow to the layer right below it.
function(axiora_architecture_chain out prefix folder_suffix library_prefix)
  set(text "")
  set(arrows "")
  set(layers ${ARGN})
  list(REVERSE layers)
  set(above "")
  foreach(area ${layers})
    string(APPEND text "    ${prefix}_${area}[\"${area}${folder_suffix}<br/>${library_prefix}${area}\"]\n")
  endforeach()
  foreach(area ${layers})
    if(above)
      string(APPEND arrows "  ${prefix}_${above} --> ${prefix}_${area}\n")
    endif()
    set(above ${area})
  endforeach()
  set(${out}_nodes "${text}" PARENT_SCOPE)
  set(${out}_arrows "${arrows}" PARENT_SCOPE)
endfunction()

function(axiora_architecture_doc)
  if(NOT AXIORA_BUILD_QT OR NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
    # The picture is the Linux build's, which has all of the programs.
    return()
  endif()
  axiora_architecture_chain(core core "/" axiora_ ${AXIORA_LAYERS})
  axiora_architecture_chain(qt qt "/qt/" axiora_qt_ ${AXIORA_QT_LAYERS})
  list(GET AXIORA_LAYERS -1 top_core)
  list(GET AXIORA_QT_LAYERS 0 bottom_qt)

  set(programs "")
  set(program_arrows "")
  foreach(program ${AXIORA_ARCHITECTURE_PROGRAMS})
    if(NOT TARGET ${program})
      message(FATAL_ERROR "docs/architecture.md draws the program ${program}, which this build has not")
    endif()
    string(MAKE_C_IDENTIFIER ${program} id)
    string(APPEND programs "    program_${id}[\"${program}\"]\n")
    get_target_property(links ${program} LINK_LIBRARIES)
    set(targets "")
    foreach(library ${links})
      axiora_architecture_node(${library} node)
      if(node)
        list(APPEND targets ${node})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES targets)
    foreach(node ${targets})
      string(APPEND program_arrows "  program_${id} --> ${node}\n")
    endforeach()
  endforeach()

  set(text "```mermaid\nflowchart TB\n")
  string(APPEND text "  subgraph programs [\"the programs\"]\n${programs}  end\n")
  string(APPEND text "  subgraph qt_side [\"the Qt side: src/*/qt/\"]\n${qt_nodes}  end\n")
  string(APPEND text "  sim[\"sim/<br/>axiora_sim\"]\n")
  string(APPEND text "  subgraph core [\"the core: src/*/, no Qt\"]\n${core_nodes}  end\n")
  string(APPEND text "${program_arrows}")
  string(APPEND text "${qt_arrows}")
  string(APPEND text "  qt_${bottom_qt} --> core_${top_core}\n")
  string(APPEND text "  sim --> core_${top_core}\n")
  string(APPEND text "${core_arrows}")
  string(APPEND text "```\n")

  set(generated ${PROJECT_BINARY_DIR}/architecture/layers.md)
  file(CONFIGURE OUTPUT ${generated} CONTENT "${text}")
  set(doc ${PROJECT_SOURCE_DIR}/docs/architecture.md)
  add_custom_target(architecture_doc
    COMMAND ${CMAKE_COMMAND} -DDOC=${doc} -DGENERATED=${generated} -DWRITE=ON
            "-DLAYERS=${AXIORA_LAYERS}" -DREADME=${PROJECT_SOURCE_DIR}/README.md
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckArchitectureDoc.cmake
    COMMENT "Writing the picture of the layers into docs/architecture.md" VERBATIM)
  if(AXIORA_BUILD_TESTS)
    add_test(NAME architecture_doc_is_current
             COMMAND ${CMAKE_COMMAND} -DDOC=${doc} -DGENERATED=${generated}
                     "-DLAYERS=${AXIORA_LAYERS}" -DREADME=${PROJECT_SOURCE_DIR}/README.md
                     -P ${PROJECT_SOURCE_DIR}/cmake/CheckArchitectureDoc.cmake)
  endif()
endfunction()
