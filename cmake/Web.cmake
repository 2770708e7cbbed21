# The browser build (preset `web`, scripts/web-build.sh): the game's libraries built once
# with emscripten and linked twice.
#   blendrix       the game for node (the real file system, exits with its status): the
#                  headless driver plays the golden runs with it, and the build runs the
#                  sound synthesizer the same way.
#   blendrix_page  the page: build/web/index.html, blendrix.js, .wasm, .worker.js and
#                  .data (skins, sounds and the typeface, at the paths the game reads).
# Both start worker threads (the ad network, fetches, analytics checks), so everything
# is built with -pthread (the preset's flags) and the page needs cross-origin isolation.

set(BLENDRIX_WEB_OUTPUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page is written")
set(BLENDRIX_WEB_DIR "${CMAKE_SOURCE_DIR}/web")

# clang 14 crashes on wasm32 in its coroutine splitting at -O2 on this file's picture
# loading; -Os splits it fine.
set_source_files_properties(src/services/ButtonShowNewGame.cpp PROPERTIES COMPILE_OPTIONS -Os
    SKIP_PRECOMPILE_HEADERS ON)

# Tools run at build time see the real file system and end with their exit status;
# without EXIT_RUNTIME a threaded program under node never exits.
set(BLENDRIX_WEB_NODE_LINK -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node,worker)
target_link_options(blendrix_synth PRIVATE ${BLENDRIX_WEB_NODE_LINK})

# Link options both builds of the game share. A pool of workers made before main runs:
# a thread started later from the browser's main thread would wait for it to yield.
set(BLENDRIX_WEB_LINK
    -sPTHREAD_POOL_SIZE=8
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sFETCH=1
    -sEXPORTED_RUNTIME_METHODS=[ccall,UTF8ToString,FS,addRunDependency,removeRunDependency]
    -Wno-pthreads-mem-growth)

set(BLENDRIX_WEB_MAIN src/app/main.cpp src/app/BrowserRunner.cpp)
set_target_properties(blendrix PROPERTIES SOURCES "${BLENDRIX_WEB_MAIN}")
target_link_options(blendrix PRIVATE ${BLENDRIX_WEB_LINK} ${BLENDRIX_WEB_NODE_LINK})

add_executable(blendrix_page ${BLENDRIX_WEB_MAIN})
target_compile_options(blendrix_page PRIVATE ${BLENDRIX_WARNINGS})
target_link_libraries(blendrix_page PRIVATE blendrix_game blendrix_sdl)
add_dependencies(blendrix_page blendrix_musics)
set_target_properties(blendrix_page PROPERTIES OUTPUT_NAME blendrix SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY "${BLENDRIX_WEB_OUTPUT}")
# SDL's browser audio resumes its context on the first touch with this helper, which the
# emscripten ports add and a plain library build does not. From a file: CMake would double
# the '$' on the command line.
set(BLENDRIX_WEB_PRE "${BLENDRIX_WEB_DIR}/data-folder.js")
target_link_options(blendrix_page PRIVATE ${BLENDRIX_WEB_LINK}
    -sENVIRONMENT=web,worker
    -lidbfs.js
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${BLENDRIX_WEB_DIR}/library-functions.json"
    "SHELL:--pre-js ${BLENDRIX_WEB_PRE}"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${BLENDRIX_MUSIC_DIR}@/assets/Musics"
    "SHELL:--preload-file ${BLENDRIX_FONT_DIR}/DejaVuSans.ttf@${BLENDRIX_FONT_DIR}/DejaVuSans.ttf"
    "SHELL:--preload-file ${BLENDRIX_FONT_DIR}/DejaVuSans-Bold.ttf@${BLENDRIX_FONT_DIR}/DejaVuSans-Bold.ttf"
    "SHELL:--exclude-file ${BLENDRIX_MUSIC_DIR}/.stamp")
set_property(TARGET blendrix_page APPEND PROPERTY LINK_DEPENDS
    "${BLENDRIX_WEB_PRE}" "${BLENDRIX_WEB_DIR}/library-functions.json")

# The page's own files beside what the linker writes.
set(BLENDRIX_WEB_COPIES "")
foreach(file index.html page.js page.css)
    add_custom_command(OUTPUT "${BLENDRIX_WEB_OUTPUT}/${file}"
        COMMAND ${CMAKE_COMMAND} -E copy "${BLENDRIX_WEB_DIR}/${file}" "${BLENDRIX_WEB_OUTPUT}/${file}"
        DEPENDS "${BLENDRIX_WEB_DIR}/${file}" VERBATIM)
    list(APPEND BLENDRIX_WEB_COPIES "${BLENDRIX_WEB_OUTPUT}/${file}")
endforeach()
add_custom_target(blendrix_page_files ALL DEPENDS ${BLENDRIX_WEB_COPIES})
