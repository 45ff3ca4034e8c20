# Installing like other Linux games (cmake --install, or the Debian package of
# scripts/package): programs in bin/, the sound library in lib/vondpack/, the data set,
# the shipped add-ons and the default config.dat in share/vondpack/, a menu entry,
# icons, AppStream metainfo and man pages.

install(TARGETS vondpack vondconfig vondmap RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ovda LIBRARY DESTINATION ${VOND_INSTALL_LIBDIR})
install(DIRECTORY ${GAME_DIR}/vond DESTINATION ${VOND_INSTALL_DATADIR})
install(FILES ${ADDON_MIFS} DESTINATION ${VOND_INSTALL_DATADIR}/addon)
install(FILES ${GAME_DIR}/config.dat DESTINATION ${VOND_INSTALL_DATADIR})
install(FILES ${DEMO_JOURNALS} DESTINATION ${VOND_INSTALL_DATADIR}/demos)

install(FILES dist/vondpack.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES dist/org.vondpack.VONDpack.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Icons at 48, 128 and 256 pixels, drawn by datagen.
set(VOND_ICONS ${CMAKE_BINARY_DIR}/icons)
add_custom_command(OUTPUT ${VOND_ICONS}/256x256/apps/vondpack.png
  COMMAND datagen --icons ${VOND_ICONS}
  DEPENDS datagen
  COMMENT "Drawing the desktop icons")
add_custom_target(desktop_icons ALL DEPENDS ${VOND_ICONS}/256x256/apps/vondpack.png)
install(DIRECTORY ${VOND_ICONS}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# Man pages and the package's changelog go in compressed, as Debian wants them; -n keeps
# the bytes the same from build to build.
set(VOND_GZIPPED)
foreach(page vondpack.6 vondconfig.6 vondmap.6)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/dist/man/${page} > ${CMAKE_BINARY_DIR}/man/${page}.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/dist/man/${page})
  list(APPEND VOND_GZIPPED ${CMAKE_BINARY_DIR}/man/${page}.gz)
  install(FILES ${CMAKE_BINARY_DIR}/man/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endforeach()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/dist/changelog > ${CMAKE_BINARY_DIR}/man/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/dist/changelog)
list(APPEND VOND_GZIPPED ${CMAKE_BINARY_DIR}/man/changelog.gz)
add_custom_target(man_pages ALL DEPENDS ${VOND_GZIPPED})
install(FILES dist/copyright ${CMAKE_BINARY_DIR}/man/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# --- the Debian package (cpack -G DEB, run by scripts/package) ---------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vondpack)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The VONDpack developers <vondpack@vondpack.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "single-player first-person tactical shooter")
set(CPACK_PACKAGE_DESCRIPTION "Pick one of 58 missions, read its briefing and fight through a level of
blocks against soldiers, robots and melee creatures, then read the result
page. Add-on missions are plain text files; vondconfig changes the
settings and vondmap compiles new levels.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://vondpack.org/)
# The libraries the programs link come from dpkg-shlibdeps; the ones loaded at run time
# and the fonts are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libsdl2-2.0-0, libsdl2-mixer-2.0-0, libsdl2-ttf-2.0-0, libgl1-mesa-dri, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Debian keeps games in /usr/games: the package moves the programs there (the data and
# library paths the programs use, ../share and ../lib, stay the same from either).
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/DebianGames.cmake)
include(CPack)
