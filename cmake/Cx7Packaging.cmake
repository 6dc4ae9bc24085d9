# Installation and the Debian package.
include(GNUInstallDirs)

install(TARGETS calvix-cx7 cx7 cx7-pdf cx7-project RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/calvix-cx7.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The desktop icon in every size, drawn by the same code as the window icon.
set(CX7_ICON_SIZES 16 22 24 32 48 64 128 256)
set(CX7_ICON_DIR ${PROJECT_BINARY_DIR}/icons)
set(CX7_ICONS "")
foreach(size IN LISTS CX7_ICON_SIZES)
  list(APPEND CX7_ICONS ${CX7_ICON_DIR}/calvix-cx7-${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${CX7_ICONS}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:cx7-artwork> ${CX7_ICON_DIR}
  DEPENDS cx7-artwork
  COMMENT "Drawing the desktop icons")
add_custom_target(cx7-icons ALL DEPENDS ${CX7_ICONS})
foreach(size IN LISTS CX7_ICON_SIZES)
  install(FILES ${CX7_ICON_DIR}/calvix-cx7-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME calvix-cx7.png)
endforeach()

# The manual page of cx7, compressed as Debian installs them.
# Its version comes from the project's.
configure_file(${PROJECT_SOURCE_DIR}/packaging/cx7.1 ${PROJECT_BINARY_DIR}/cx7.1 @ONLY)
set(CX7_MAN_PAGE ${PROJECT_BINARY_DIR}/cx7.1.gz)
add_custom_command(
  OUTPUT ${CX7_MAN_PAGE}
  COMMAND gzip -9n -c ${PROJECT_BINARY_DIR}/cx7.1 > ${CX7_MAN_PAGE}
  DEPENDS ${PROJECT_BINARY_DIR}/cx7.1)
add_custom_target(cx7-man ALL DEPENDS ${CX7_MAN_PAGE})
install(FILES ${CX7_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME calvix-cx7)
set(CPACK_PACKAGE_VENDOR Orbeck)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Orbeck <info@orbeck.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Configuration tool for the Trenova TN 45 isolation amplifier")
set(CPACK_PACKAGE_DESCRIPTION
    "Calvix CX 7 turns an input span and an output span into the DIP switch positions of the Trenova TN 45 and the ZERO and SPAN adjustment steps, and prints them on one page. cx7 does the same on the command line, for single requests and for batches of measuring points.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's platform plugins, the fonts and Qt's German texts are loaded at run time, not linked.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2, qt6-translations-l10n")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
