# The browser build's site (make web): the game linked for the page, its
# assets packed beside it, the subset font, the manifest and the offline
# cache's worker, all in ${CMAKE_BINARY_DIR}/site. Also `yatai-node`, the same
# program for node with the host's files, to run the simulator.
# The page's assets are at /assets (YATAI_ASSETS); the search's other places are unused.
target_compile_definitions(yatai_app PRIVATE YATAI_INSTALL_ASSETS_RELATIVE="../share/yatai"
                                             YATAI_BUILD_DIR="${CMAKE_BINARY_DIR}")
set(YATAI_WEB_DIR "${PROJECT_SOURCE_DIR}/dist/web")
set(YATAI_SITE_DIR "${CMAKE_BINARY_DIR}/site")
set(YATAI_WEB_FONT "${CMAKE_BINARY_DIR}/fonts/yatai.otf")

add_custom_command(
  OUTPUT "${YATAI_WEB_FONT}"
  COMMAND "${PROJECT_SOURCE_DIR}/tools/web/subset-font" "${YATAI_ASSET_DIR}" "${YATAI_WEB_FONT}"
  DEPENDS "${PROJECT_SOURCE_DIR}/tools/web/subset-font" "${YATAI_ASSET_DIR}/data.json"
          "${YATAI_ASSET_DIR}/locale/ja/data.json"
  COMMENT "Cutting the Japanese font down to the glyphs the texts use")
add_custom_target(yatai_web_font DEPENDS "${YATAI_WEB_FONT}")
add_dependencies(yatai yatai_web_font)

set(yatai_web_common
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=5242880 -fexceptions
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free,_yatai_web_back,_yatai_web_scenes,_yatai_web_pref,_yatai_web_frame_ms,_yatai_web_has_object,_yatai_web_audio_start,_yatai_web_import_picked,_yatai_web_objects,_yatai_web_stall,_yatai_web_stall_speed"
  "-sEXPORTED_RUNTIME_METHODS=FS,ENV,UTF8ToString,ccall,allocateUTF8"
  # What SDL2 calls on the page (emscripten's own SDL2 port adds the same).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/dist/web/sdl-library-funcs.json")
target_link_options(yatai PRIVATE ${yatai_web_common}
  -sENVIRONMENT=web -lidbfs.js "--pre-js=${YATAI_WEB_DIR}/pre.js"
  "--preload-file=${YATAI_ASSET_DIR}@/assets" "--preload-file=${YATAI_WEB_FONT}@/fonts/yatai.otf"
  "--exclude-file=*.md")
set_target_properties(yatai PROPERTIES SUFFIX ".js")
set_property(TARGET yatai APPEND PROPERTY LINK_DEPENDS "${YATAI_WEB_DIR}/pre.js" "${YATAI_WEB_FONT}")

add_executable(yatai-node src/app/main.cpp)
target_link_libraries(yatai-node PRIVATE yatai_app CLI11::CLI11)
target_link_options(yatai-node PRIVATE ${yatai_web_common} -sENVIRONMENT=node -sNODERAWFS=1
  -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1 "--pre-js=${YATAI_WEB_DIR}/pre-node.js")
set_target_properties(yatai-node PROPERTIES SUFFIX ".js")
set_property(TARGET yatai-node APPEND PROPERTY LINK_DEPENDS "${YATAI_WEB_DIR}/pre-node.js")

add_custom_target(site ALL
  COMMAND "${CMAKE_COMMAND}" -DSITE=${YATAI_SITE_DIR} -DWEB=${YATAI_WEB_DIR}
          -DAPP=$<TARGET_FILE_DIR:yatai> -DICONS=${PROJECT_SOURCE_DIR}/dist/icons
          -P "${PROJECT_SOURCE_DIR}/cmake/web/AssembleSite.cmake"
  DEPENDS yatai
  COMMENT "Assembling the site in ${YATAI_SITE_DIR}")
