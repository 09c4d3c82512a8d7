# Installing on a Debian system: man pages written from the programs' own --help and --version,
# and the .deb package that CPack builds (cmake --build --preset release --target package).
include(GNUInstallDirs)

# The man pages: help2man runs each built program, so a page says what the program says.
find_program(AXIORA_HELP2MAN help2man)
find_program(AXIORA_GZIP gzip)
if(NOT CMAKE_CROSSCOMPILING AND AXIORA_HELP2MAN AND AXIORA_GZIP)
  set(man_pages)
  foreach(program axiora axiora-cli axiora-sim)
    if(NOT TARGET ${program})
      continue()
    endif()
    set(include ${PROJECT_SOURCE_DIR}/src/resources/man/${program}.h2m)
    set(page ${PROJECT_BINARY_DIR}/man/${program}.1)
    add_custom_command(OUTPUT ${page}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
      COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
              ${AXIORA_HELP2MAN} --no-info --section=1 --include=${include} --output=${page}
              $<TARGET_FILE:${program}>
      COMMAND ${AXIORA_GZIP} -9nf ${page}
      DEPENDS ${program} ${include}
      COMMENT "Writing the man page ${program}(1)" VERBATIM)
    list(APPEND man_pages ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()
  add_custom_target(man_pages ALL DEPENDS ${man_pages})
  if(AXIORA_BUILD_TESTS)
    add_test(NAME ManPages.RenderWithoutWarnings
             COMMAND sh ${PROJECT_SOURCE_DIR}/tests/resources/man_pages_test.sh ${PROJECT_BINARY_DIR}/man)
    set_tests_properties(ManPages.RenderWithoutWarnings PROPERTIES SKIP_RETURN_CODE 77)
  endif()
elseif(NOT CMAKE_CROSSCOMPILING)
  message(STATUS "help2man or gzip not found: no man pages (scripts/install-deps.sh installs them)")
endif()

# What Debian wants beside the programs: the machine-readable copyright, the changelog (gzipped,
# named as for a native package), the PNG icons of the program and of its document drawn from their
# SVGs at the themes' usual sizes, and the AppStream description of the program.
set(debian_files ${PROJECT_SOURCE_DIR}/src/resources/debian)
set(desktop_files ${PROJECT_SOURCE_DIR}/src/resources/desktop)
install(FILES ${debian_files}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/axiora)
# lintian reports no error and no warning on the package, and three notes, overridden in this file
# with the reason: spelling-error-in-binary for "Enalbe", "Adress" and "opeation", which are in
# texts of the program that are fixed word for word, slips included (the Comm Port dialog's "BCC
# Enalbe", an error text of the constant speed mode, a refusal of an operation command): they are
# kept as they are, not corrected.
# Its other notes are mended at their source: the compilers' banners in the programs' .comment
# sections, which strip leaves, are removed below; the desktop entry has its keywords.
install(FILES ${debian_files}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME axiora)
file(STRINGS ${debian_files}/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^axiora \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "src/resources/debian/changelog does not begin with version ${PROJECT_VERSION}")
endif()
if(AXIORA_GZIP)
  set(changelog ${PROJECT_BINARY_DIR}/debian/changelog.gz)
  add_custom_command(OUTPUT ${changelog}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/debian
    COMMAND ${AXIORA_GZIP} -9nc ${debian_files}/changelog > ${changelog}
    DEPENDS ${debian_files}/changelog
    COMMENT "Compressing the package's changelog")
  add_custom_target(package_changelog ALL DEPENDS ${changelog})
  install(FILES ${changelog} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/axiora)
endif()
install(FILES ${desktop_files}/axiora.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME org.example.axiora.metainfo.xml)
install(FILES ${desktop_files}/icons/application-x-motara.document.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes)
if(TARGET axiora_icon_png)
  set(icon_pngs)
  foreach(size 48 128 256)
    foreach(icon "apps;${PROJECT_SOURCE_DIR}/src/resources/qt/icons/axiora.svg;axiora"
                 "mimetypes;${desktop_files}/icons/application-x-motara.document.svg;application-x-motara.document")
      list(GET icon 0 context)
      list(GET icon 1 svg)
      list(GET icon 2 name)
      set(png ${PROJECT_BINARY_DIR}/icons/${size}x${size}/${context}/${name}.png)
      add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons/${size}x${size}/${context}
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:axiora_icon_png> ${svg} ${size} ${png}
        DEPENDS axiora_icon_png ${svg}
        COMMENT "Drawing the ${size} pixel icon ${name}" VERBATIM)
      list(APPEND icon_pngs ${png})
      install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/${context})
    endforeach()
  endforeach()
  add_custom_target(icon_pngs ALL DEPENDS ${icon_pngs})
endif()

if(CMAKE_OBJCOPY)
  # After the programs' own install rules (the subfolders' run first), on the installed copies.
  install(CODE "
    foreach(program bin/axiora bin/axiora-cli bin/axiora-sim ${CMAKE_INSTALL_LIBEXECDIR}/axiora/axiora-cli-print
                    ${CMAKE_INSTALL_LIBEXECDIR}/axiora/axiora-cli-qt)
      set(file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${program}\")
      if(EXISTS \"\${file}\")
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment \"\${file}\")
      endif()
    endforeach()")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME axiora)
set(CPACK_PACKAGE_VENDOR "The Axiora developers")
# The project has no mail host of its own yet: example.org is reserved for such placeholders (RFC
# 2606), so no stranger gets the package's mail, and lintian takes it as a mail host, which it does
# not for localhost. Replace it with the project's address once there is one.
set(CPACK_PACKAGE_CONTACT "The Axiora developers <axiora@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "commission PLC positioning modules over a serial port")
# The long description as Debian shows it: lines of at most 80 characters.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Axiora identifies the positioning module of a PLC, edits each axis's\n"
  "parameters, position steps and speeds, sends them to the module or reads\n"
  "them back, monitors the axes live while sending operation commands, keeps\n"
  "the data in .pls files and prints it. The package holds the program\n"
  "(axiora), its command line (axiora-cli) and a simulated PLC on a\n"
  "pseudo-terminal (axiora-sim).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries the programs link (Qt and the C++ runtime), as dpkg-shlibdeps finds them,
# and the Qt plug-ins they load, which no link names: the SVG icon engine and image format.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
# The desktop's caches of MIME types, desktop entries and icons are renewed by these packages'
# triggers when the files arrive or go; the windows and printed pages need some font to draw with.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "shared-mime-info, desktop-file-utils, hicolor-icon-theme, bash-completion, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xdg-utils")
include(CPack)
