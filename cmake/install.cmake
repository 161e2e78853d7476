# What `cmake --install` puts under the prefix: the game, its stock files in
# share/games/verdano (copied into the player's own data folder on first
# start), the desktop entry, the icons, the AppStream metainfo and the
# licence. Nothing goes into share/verdano: under a ~/.local prefix that is
# the player's own folder, which only the game writes.
include(GNUInstallDirs)
install(TARGETS verdano RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Where an installed game finds its stock files, from its own folder.
file(RELATIVE_PATH VERDANO_INSTALLED_STOCK
  ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/games/verdano)
target_compile_definitions(verdano PRIVATE VERDANO_INSTALLED_STOCK="${VERDANO_INSTALLED_STOCK}")
file(GLOB VERDANO_STOCK CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/assets/HORSES.VD ${CMAKE_SOURCE_DIR}/assets/*.WAV ${CMAKE_SOURCE_DIR}/assets/VD.HLP)
install(FILES ${VERDANO_STOCK} DESTINATION ${CMAKE_INSTALL_DATADIR}/games/verdano)
install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/org.verdano.Verdano.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/org.verdano.Verdano.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/icons/hicolor
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/verdano)
