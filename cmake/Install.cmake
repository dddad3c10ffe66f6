# Installed layout (GNUInstallDirs), desktop integration and the Debian package.
#   cmake --install build --prefix DIR     make install PREFIX=DIR
#   cpack -G DEB (in build/)               make package
include(GNUInstallDirs)

set(YATAI_APP_ID "org.yatai.yatai" CACHE STRING "Reverse-DNS id of the desktop entry and AppStream component")
set(YATAI_HOMEPAGE "https://yatai.example" CACHE STRING "The game's home page")
set(YATAI_SCREENSHOT_URL "${YATAI_HOMEPAGE}/screenshots" CACHE STRING
    "Where the pictures of the screenshots target are published")
set(YATAI_PROJECT_LICENSE "LicenseRef-proprietary" CACHE STRING "SPDX expression of the game's licence")
set(YATAI_MAINTAINER "Yatai developers <maintainers@yatai.example>" CACHE STRING
    "Maintainer of the Debian package, with an address")

# The executable finds its assets relative to itself, so a moved prefix still works.
file(RELATIVE_PATH _yatai_assets_rel "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/yatai")
target_compile_definitions(yatai_app PRIVATE YATAI_INSTALL_ASSETS_RELATIVE="${_yatai_assets_rel}"
                                             YATAI_BUILD_DIR="${CMAKE_BINARY_DIR}")

set(_dist "${CMAKE_SOURCE_DIR}/dist")
set(_gen "${CMAKE_BINARY_DIR}/dist")
set(YATAI_SHOT_WIDTH 640)
set(YATAI_SHOT_HEIGHT 1136)
configure_file(${_dist}/yatai.desktop.in ${_gen}/${YATAI_APP_ID}.desktop @ONLY)
configure_file(${_dist}/yatai.metainfo.xml.in ${_gen}/${YATAI_APP_ID}.metainfo.xml @ONLY)

# Directories 0755 whatever the umask: dpkg and lintian expect it.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                                GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS yatai RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/yatai)
install(FILES ${_gen}/${YATAI_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_gen}/${YATAI_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 64 128 256)
  install(FILES ${_dist}/icons/${size}/yatai.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${_dist}/icons/yatai.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${_dist}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# A changelog is what Debian expects beside the copyright; the releases are in the metainfo.
add_custom_command(
  OUTPUT ${_gen}/changelog.gz
  COMMAND gzip -n -9 -c ${_dist}/changelog > ${_gen}/changelog.gz
  DEPENDS ${_dist}/changelog
  VERBATIM)

# The man page is the option parser's own help, so the two cannot drift apart.
# HOME=~ keeps the build machine's home out of the defaults it shows.
find_program(YATAI_HELP2MAN help2man)
set(_man_outputs ${_gen}/changelog.gz)
if(YATAI_HELP2MAN)
  add_custom_command(
    OUTPUT ${_gen}/yatai.6.gz
    COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME HOME=~ ${YATAI_HELP2MAN} --no-info
            --section=6 "--name=a night oden stall, as an idle game"
            "--version-string=yatai ${PROJECT_VERSION}" --include=${_dist}/yatai.h2m
            --output=${_gen}/yatai.6 $<TARGET_FILE:yatai>
    COMMAND gzip -n -9 -f ${_gen}/yatai.6
    DEPENDS yatai ${_dist}/yatai.h2m
    VERBATIM)
  list(APPEND _man_outputs ${_gen}/yatai.6.gz)
  install(FILES ${_gen}/yatai.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  message(WARNING "help2man not found: no man page (scripts/install-deps build installs it)")
endif()
add_custom_target(yatai_docs ALL DEPENDS ${_man_outputs})
install(FILES ${_gen}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Pictures for the AppStream screenshots, made by the game itself; they are
# published at YATAI_SCREENSHOT_URL, not installed.
add_custom_target(
  screenshots
  COMMAND ${CMAKE_COMMAND} -DYATAI=$<TARGET_FILE:yatai> -DOUT=${_gen}/screenshots -P
          ${CMAKE_CURRENT_LIST_DIR}/Screenshots.cmake
  DEPENDS yatai
  VERBATIM)

# Packaging installs what `make package` has built (the game and yatai_docs):
# without this, CPack's preinstall step would build every test and benchmark
# first, on one core and without a word.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME yatai)
set(CPACK_PACKAGE_VENDOR "Yatai developers")
set(CPACK_PACKAGE_CONTACT "${YATAI_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "idle game at a night oden stall")
set(CPACK_PACKAGE_DESCRIPTION
    "You stock the pot of a small oden stall late at night; guests sit down at
the counter and let out their grumbles as balloons, and you catch them. Over
many visits their stories open up. The stall keeps running while the game is
closed.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${YATAI_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${YATAI_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded through fontconfig, so no library dependency names it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebLayout.cmake)
include(CPack)
