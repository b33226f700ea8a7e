# Install rules for the game and the save server, and the two Debian packages CPack makes of them
# (scripts/package). Any prefix works; with the prefix /usr the layout is Debian's: the game in
# /usr/games, the server in /usr/sbin, its settings under /etc.
include(GNUInstallDirs)

set(OAK_APP_ID com.zenmora.oakwarden)
set(OAK_RELEASE_DATE 2026-12-28)
set(OAK_RELEASE_DATE_RFC2822 "Mon, 28 Dec 2026 12:00:00 +0000")
set(OAK_ICON_SIZES 48 64 128 256 512)
set(OAK_ICON_SOURCE ${CMAKE_SOURCE_DIR}/assets/art/map/mapBtnCastle.svg)

if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(OAK_GAME_BINDIR games)
  set(OAK_SERVER_BINDIR sbin)
  set(OAK_SYSCONFDIR ${CMAKE_INSTALL_FULL_SYSCONFDIR})  # /etc
else()
  # Everything under the prefix, also when `cmake --install --prefix` names another one.
  set(OAK_GAME_BINDIR ${CMAKE_INSTALL_BINDIR})
  set(OAK_SERVER_BINDIR ${CMAKE_INSTALL_BINDIR})
  set(OAK_SYSCONFDIR ${CMAKE_INSTALL_SYSCONFDIR})
endif()
set(OAK_PACKAGE_DIR share/games/oakwarden)
set(OAK_UNIT_DIR lib/systemd/system)

# The game finds its package folder from its own path, so it must know the way from one to the other.
file(RELATIVE_PATH OAK_PACKAGE_DIR_FROM_BINARY /p/${OAK_GAME_BINDIR} /p/${OAK_PACKAGE_DIR})
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/engine/platform/Paths.cpp DIRECTORY ${CMAKE_SOURCE_DIR}/src/engine
             APPEND PROPERTY COMPILE_DEFINITIONS OAK_PACKAGE_DIR_FROM_BINARY="${OAK_PACKAGE_DIR_FROM_BINARY}")

# The packages are of the desktop build; the browser build has neither the server nor the tools.
if(NOT TARGET oakwarden-save-server OR NOT TARGET atlascook)
  return()
endif()

# --- Files the build makes: versioned texts, compressed manual pages and changelog, icons -------
set(OAK_PKG_OUT ${CMAKE_BINARY_DIR}/packaging)
foreach(file oakwarden.6 oakwarden-save-server.8 changelog com.zenmora.oakwarden.metainfo.xml)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/${file} ${OAK_PKG_OUT}/${file} @ONLY)
endforeach()
set(OAK_PKG_OUTPUTS "")
foreach(file oakwarden.6 oakwarden-save-server.8 changelog)
  add_custom_command(
    OUTPUT ${OAK_PKG_OUT}/${file}.gz
    COMMAND gzip -9nf -k ${OAK_PKG_OUT}/${file}
    DEPENDS ${OAK_PKG_OUT}/${file}
    VERBATIM)
  list(APPEND OAK_PKG_OUTPUTS ${OAK_PKG_OUT}/${file}.gz)
endforeach()
string(REPLACE ";" "," icon_sizes "${OAK_ICON_SIZES}")
set(OAK_ICON_OUTPUTS "")
foreach(size ${OAK_ICON_SIZES})
  list(APPEND OAK_ICON_OUTPUTS ${OAK_PKG_OUT}/icons/${size}x${size}/apps/${OAK_APP_ID}.png)
endforeach()
add_custom_command(
  OUTPUT ${OAK_ICON_OUTPUTS}
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:atlascook> --icon ${OAK_ICON_SOURCE} --name ${OAK_APP_ID}
          --sizes ${icon_sizes} --out ${OAK_PKG_OUT}/icons
  DEPENDS atlascook ${OAK_ICON_SOURCE}
  COMMENT "Rendering the application icons"
  VERBATIM)
add_custom_target(oak_packaging_files ALL DEPENDS ${OAK_PKG_OUTPUTS} ${OAK_ICON_OUTPUTS})

# --- The game ------------------------------------------------------------------------------------
install(TARGETS oakwarden RUNTIME DESTINATION ${OAK_GAME_BINDIR} COMPONENT game)
install(DIRECTORY ${OAK_ASSET_OUT}/ DESTINATION ${OAK_PACKAGE_DIR} COMPONENT game
        PATTERN CMakeFiles EXCLUDE PATTERN "*.cmake" EXCLUDE PATTERN Testing EXCLUDE)
install(FILES packaging/${OAK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES ${OAK_PKG_OUT}/${OAK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT game)
foreach(size ${OAK_ICON_SIZES})
  install(FILES ${OAK_PKG_OUT}/icons/${size}x${size}/apps/${OAK_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT game)
endforeach()
install(FILES ${OAK_PKG_OUT}/oakwarden.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
install(FILES packaging/copyright ${OAK_PKG_OUT}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/oakwarden COMPONENT game)

# --- The save server -----------------------------------------------------------------------------
install(TARGETS oakwarden-save-server RUNTIME DESTINATION ${OAK_SERVER_BINDIR} COMPONENT server)
install(FILES ${OAK_PKG_OUT}/oakwarden-save-server.8.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man8
        COMPONENT server)
install(FILES server/README.md packaging/copyright ${OAK_PKG_OUT}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/oakwarden-save-server COMPONENT server)
# The unit names the server where this install puts it.
file(READ ${CMAKE_SOURCE_DIR}/server/oakwarden-save-server.service unit)
string(REPLACE "/usr/bin/oakwarden-save-server" "${CMAKE_INSTALL_PREFIX}/${OAK_SERVER_BINDIR}/oakwarden-save-server"
       unit "${unit}")
file(WRITE ${OAK_PKG_OUT}/oakwarden-save-server.service "${unit}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/server/oakwarden-save-server.service)
install(FILES ${OAK_PKG_OUT}/oakwarden-save-server.service DESTINATION ${OAK_UNIT_DIR} COMPONENT server)
install(FILES packaging/oakwarden-save-server.default DESTINATION ${OAK_SYSCONFDIR}/default
        RENAME oakwarden-save-server COMPONENT server)
install(FILES packaging/issuers.json.example DESTINATION ${OAK_SYSCONFDIR}/oakwarden
        COMPONENT server)

# --- Debian packages -----------------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME oakwarden)
set(CPACK_PACKAGE_VENDOR Zenmora)
set(CPACK_PACKAGE_CONTACT "Zenmora <oakwarden@zenmora.com>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL game server)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://zenmora.com/oakwarden)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME oakwarden)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
# The text is drawn with the system's DejaVu Sans.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_COMPONENT_GAME_DESCRIPTION
    "castle-defence game\nHold your castle against waves of monsters with its crossbow and up to\nfour heroes, then spend the rewards on heroes, castle, talents, totems and\nequipment across a world map of 120 stages.")

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME oakwarden-save-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_COMPONENT_SERVER_DESCRIPTION
    "cloud-save server for Oakwarden\nKeeps the players' cloud saves and their earlier versions in SQLite or\nPostgreSQL, taking requests only with a valid identity token. Ships a\nsandboxed systemd unit, not started until configured.")
file(WRITE ${OAK_PKG_OUT}/server-control/conffiles
     "${CMAKE_INSTALL_FULL_SYSCONFDIR}/default/oakwarden-save-server\n"
     "${CMAKE_INSTALL_FULL_SYSCONFDIR}/oakwarden/issuers.json.example\n")
foreach(script postinst prerm postrm)
  file(COPY_FILE ${CMAKE_SOURCE_DIR}/packaging/server-${script} ${OAK_PKG_OUT}/server-control/${script})
  file(CHMOD ${OAK_PKG_OUT}/server-control/${script}
       PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/packaging/server-${script})
endforeach()
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA ${OAK_PKG_OUT}/server-control/conffiles
    ${OAK_PKG_OUT}/server-control/postinst ${OAK_PKG_OUT}/server-control/prerm
    ${OAK_PKG_OUT}/server-control/postrm)

include(CPack)

# What the packages hold, for scripts/package to build without the tests and tools around them.
add_custom_target(oak_package_inputs)
add_dependencies(oak_package_inputs oakwarden oakwarden-save-server oak_assets oak_packaging_files)
if(TARGET oak_gamedb)
  add_dependencies(oak_package_inputs oak_gamedb)
endif()
