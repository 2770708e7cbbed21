# `make package`: a Debian package of the game, made by CPack from the install rules
# below. The binary finds its assets in ../share/blendrix beside its own bin/.
include(GNUInstallDirs)

set(BLENDRIX_SHARE_DIR "${CMAKE_INSTALL_DATADIR}/blendrix")

if(BLENDRIX_PACKAGE)
    # Source paths (assertion messages) read relative to the tree, not to this machine.
    foreach(target blendrix_engine blendrix_sdl blendrix_game blendrix blendrix_platform)
        if(NOT TARGET ${target})
            continue()
        endif()
        target_compile_options(${target} PRIVATE "-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=")
    endforeach()
endif()

# The icon, drawn by a small tool as SVG and as a 256 x 256 PNG.
add_executable(blendrix_icon EXCLUDE_FROM_ALL tools/icon/main.cpp)
target_compile_options(blendrix_icon PRIVATE ${BLENDRIX_WARNINGS})
target_link_libraries(blendrix_icon PRIVATE SDL2::SDL2 SDL2_image::SDL2_image)
set(BLENDRIX_ICON_SVG "${CMAKE_BINARY_DIR}/icon/blendrix.svg")
set(BLENDRIX_ICON_PNG "${CMAKE_BINARY_DIR}/icon/blendrix.png")
add_custom_command(OUTPUT "${BLENDRIX_ICON_SVG}" "${BLENDRIX_ICON_PNG}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/icon"
    COMMAND blendrix_icon "${BLENDRIX_ICON_SVG}" "${BLENDRIX_ICON_PNG}"
    DEPENDS blendrix_icon
    COMMENT "Drawing the icon")
# Only the package build draws it; `cmake --build --target blendrix_icons` elsewhere.
if(BLENDRIX_PACKAGE)
    add_custom_target(blendrix_icons ALL DEPENDS "${BLENDRIX_ICON_SVG}" "${BLENDRIX_ICON_PNG}")
else()
    add_custom_target(blendrix_icons DEPENDS "${BLENDRIX_ICON_SVG}" "${BLENDRIX_ICON_PNG}")
endif()

install(TARGETS blendrix RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
if(TARGET blendrix_platform)
    # Where the binary looks for it: <prefix>/lib/blendrix (PlatformModule).
    install(TARGETS blendrix_platform LIBRARY DESTINATION "lib/blendrix")
endif()
install(DIRECTORY assets/skins DESTINATION "${BLENDRIX_SHARE_DIR}"
    FILES_MATCHING PATTERN "*.json")
# Pages the game opens in the browser (the privacy policy).
file(GLOB BLENDRIX_PAGES "${CMAKE_SOURCE_DIR}/assets/*.html")
install(FILES ${BLENDRIX_PAGES} DESTINATION "${BLENDRIX_SHARE_DIR}")
install(DIRECTORY "${BLENDRIX_MUSIC_DIR}/" DESTINATION "${BLENDRIX_SHARE_DIR}/Musics"
    FILES_MATCHING PATTERN "*.wav")
install(FILES packaging/blendrix.desktop DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
# The software centre's page of the game: its id is the one the store links open.
install(FILES packaging/com.blendrix.game.metainfo.xml
    DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${BLENDRIX_ICON_SVG}" OPTIONAL
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
install(FILES "${BLENDRIX_ICON_PNG}" OPTIONAL
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "blendrix")
set(CPACK_PACKAGE_VERSION "1.0.0")
set(CPACK_PACKAGE_VENDOR "Blendrix")
set(CPACK_PACKAGE_CONTACT "Blendrix <support@blendrix.game>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual puzzle game: shoot and merge numbered blocks")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Shoot numbered blocks up into the four columns of the board; equal values that\nmeet merge into the next value, chains follow, and two 10s make the rainbow block.\nClassic and Time modes, boosters, skins and a local leaderboard.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://blendrix.game")
# The fonts are Debian's; the libraries are found by dpkg-shlibdeps when it is there,
# else named by hand.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
find_program(BLENDRIX_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(BLENDRIX_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libsdl2-2.0-0, libsdl2-ttf-2.0-0"
        ", libsdl2-mixer-2.0-0, libsdl2-image-2.0-0, libsqlite3-0, libcurl4, libstdc++6, libc6")
endif()
include(CPack)
