# Installs the game where freedesktop conventions put it: the binary in bin/,
# the assets under share/vondrel/ (the game looks there, next to its binary),
# the menu entry, the icons and the AppStream metadata under share/.
# `make install` (PREFIX, DESTDIR) runs it; `make uninstall` removes what it wrote.
include(GNUInstallDirs)

set(VONDREL_APP_ID com.vondrel.moto)
set(VONDREL_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/desktop)

install(TARGETS vondrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vondrel/assets)
install(FILES ${VONDREL_DESKTOP_DIR}/${VONDREL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VONDREL_DESKTOP_DIR}/${VONDREL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${VONDREL_DESKTOP_DIR}/icons/${VONDREL_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${VONDREL_DESKTOP_DIR}/icons/${size}x${size}/${VONDREL_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
