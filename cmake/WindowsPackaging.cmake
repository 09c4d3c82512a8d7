# What a Windows user downloads: a zip whose folder runs as it is and an NSIS installer, both made
# by CPack (cmake --build --preset windows --target package). The folder holds the programs, the
# Qt DLLs and C++ runtime they load, the Qt plugins the program loads (platform and style, and
# the SVG image and icon plugins when the Qt has them; Qt 6 prints on Windows from Qt6PrintSupport
# itself, without a plugin) and the licence texts.
set(qt_prefix ${QT6_INSTALL_PREFIX})

# The Qt modules the programs link, and the runtime of the compiler they were built with.
set(qt_dlls Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::SerialPort Qt6::Network Qt6::Charts)
if(TARGET Qt6::Svg)
  list(APPEND qt_dlls Qt6::Svg)
endif()
foreach(dll ${qt_dlls})
  install(FILES $<TARGET_FILE:${dll}> DESTINATION .)
endforeach()

foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "The compiler's runtime ${runtime} is not where it says (${path})")
  endif()
  install(FILES ${path} DESTINATION .)
endforeach()

set(plugins platforms/qwindows.dll styles/qwindowsvistastyle.dll)
if(TARGET Qt6::Svg)
  list(APPEND plugins imageformats/qsvg.dll iconengines/qsvgicon.dll)
endif()
foreach(plugin ${plugins})
  set(path ${qt_prefix}/${QT6_INSTALL_PLUGINS}/${plugin})
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "The Qt plugin ${plugin} is missing (${path})")
  endif()
  get_filename_component(folder ${plugin} DIRECTORY)
  install(FILES ${path} DESTINATION ${folder})
endforeach()

# Licence texts: the project's own and Qt's (its notice and the full texts from Qt's sources).
set(project_licence ${PROJECT_SOURCE_DIR}/LICENSE)
if(EXISTS ${project_licence})
  install(FILES ${project_licence} DESTINATION . RENAME LICENSE.txt)
else()
  message(WARNING "No LICENSE at the top of the sources: the packages carry Qt's licence texts only")
endif()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/windows/QT-LICENSE.txt DESTINATION .)
install(FILES ${qt_prefix}/share/axiora/licenses/LGPL-3.0-only.txt DESTINATION . RENAME LGPL-3.0.txt)
install(FILES ${qt_prefix}/share/axiora/licenses/GPL-3.0-only.txt DESTINATION . RENAME GPL-3.0.txt)

set(CPACK_GENERATOR ZIP NSIS)
# The programs are built with debugging information; the packages carry them without it.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_NAME Axiora)
set(CPACK_PACKAGE_VENDOR "Axiora")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Commission PLC positioning modules over a serial port")
set(CPACK_PACKAGE_FILE_NAME axiora-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Axiora)
set(CPACK_PACKAGE_EXECUTABLES axiora Axiora)
if(EXISTS ${project_licence})
  set(CPACK_RESOURCE_FILE_LICENSE ${project_licence})
endif()

# A 64-bit installer for the 64-bit program (NSIS makes 32-bit ones unless told).
set(CPACK_NSIS_DEFINES "Unicode true\nTarget amd64-unicode")
set(CPACK_NSIS_PACKAGE_NAME Axiora)
set(CPACK_NSIS_DISPLAY_NAME "Axiora ${PROJECT_VERSION}")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_MUI_ICON ${AXIORA_ICON_ICO})
set(CPACK_NSIS_MUI_UNIICON ${AXIORA_ICON_ICO})
set(CPACK_NSIS_INSTALLED_ICON_NAME axiora.exe)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(document_type ${PROJECT_SOURCE_DIR}/packaging/windows/document_type.nsh)
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "!include \\\"${document_type}\\\"\n!insertmacro AxioraRegisterDocumentType")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "!include \\\"${document_type}\\\"\n!insertmacro AxioraUnregisterDocumentType")

include(CPack)
