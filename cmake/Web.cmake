# The WebAssembly build (emcmake cmake ... -C build-web/deps.cmake): the
# libraries scripts/web-deps built from Debian's sources take the names the
# desktop's find_package and pkg-config give, and what the browser has no use
# for (OpenSSL, fontconfig, ALSA, D-Bus, libcurl) is an empty target.
if(NOT YATAI_WEB_PREFIXES)
  message(FATAL_ERROR "the web build needs scripts/web-deps --print-cmake FILE, then -C FILE")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${YATAI_WEB_PREFIXES})

function(yatai_web_prefix out name)
  foreach(p ${YATAI_WEB_PREFIXES})
    get_filename_component(base "${p}" NAME)
    if(base MATCHES "^${name}-")
      set(${out} "${p}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "web-deps built no ${name}")
endfunction()

# NAME LIB-PREFIX-NAME LIBFILE [INCLUDE-SUBDIR] [DEPS...]
function(yatai_web_library target pkg lib)
  yatai_web_prefix(prefix ${pkg})
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${prefix}/lib/${lib}")
  target_include_directories(${target} INTERFACE "${prefix}/include" ${ARGN})
endfunction()

function(yatai_web_empty target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
endfunction()

yatai_web_library(SDL2::SDL2 libsdl2 libSDL2.a)
yatai_web_prefix(sdl_prefix libsdl2)
target_include_directories(SDL2::SDL2 INTERFACE "${sdl_prefix}/include/SDL2")
yatai_web_library(yatai_web_freetype freetype libfreetype.a)
yatai_web_library(PkgConfig::SDL2_IMAGE libsdl2-image libSDL2_image.a)
yatai_web_library(PkgConfig::SDL2_TTF libsdl2-ttf libSDL2_ttf.a)
yatai_web_library(PkgConfig::SDL2_MIXER libsdl2-mixer libSDL2_mixer.a)
foreach(t PkgConfig::SDL2_IMAGE PkgConfig::SDL2_TTF PkgConfig::SDL2_MIXER)
  target_include_directories(${t} INTERFACE "${sdl_prefix}/include/SDL2")
  target_link_libraries(${t} INTERFACE SDL2::SDL2)
endforeach()
yatai_web_prefix(image_prefix libsdl2-image)
yatai_web_prefix(ttf_prefix libsdl2-ttf)
yatai_web_prefix(mixer_prefix libsdl2-mixer)
target_include_directories(PkgConfig::SDL2_IMAGE INTERFACE "${image_prefix}/include/SDL2")
target_include_directories(PkgConfig::SDL2_TTF INTERFACE "${ttf_prefix}/include/SDL2")
target_include_directories(PkgConfig::SDL2_MIXER INTERFACE "${mixer_prefix}/include/SDL2")
target_link_libraries(PkgConfig::SDL2_TTF INTERFACE yatai_web_freetype)
yatai_web_library(box2d::box2d box2d libbox2d.a)
yatai_web_library(SQLite::SQLite3 sqlite3 libsqlite3.a)
yatai_web_library(yatai_web_icudata icu libicudata.a)
yatai_web_library(ICU::uc icu libicuuc.a)
target_link_libraries(ICU::uc INTERFACE yatai_web_icudata)
target_compile_definitions(ICU::uc INTERFACE U_STATIC_IMPLEMENTATION)

# Header-only, from their Debian packages.
foreach(t fmt::fmt spdlog::spdlog nlohmann_json::nlohmann_json CLI11::CLI11)
  add_library(${t} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${t} SYSTEM INTERFACE "${YATAI_WEB_HEADERS}")
endforeach()
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
target_compile_definitions(spdlog::spdlog INTERFACE SPDLOG_HEADER_ONLY)
target_link_libraries(spdlog::spdlog INTERFACE fmt::fmt)

foreach(t OpenSSL::Crypto PkgConfig::FONTCONFIG PkgConfig::YATAI_ALSA PkgConfig::SDBUS CURL::libcurl
          Threads::Threads)
  yatai_web_empty(${t})
endforeach()

# The libc++ of Debian's emscripten keeps coroutines and memory resources
# under std::experimental; these headers give them their C++20 names.
include_directories(BEFORE SYSTEM "${CMAKE_CURRENT_LIST_DIR}/web/compat")
# Clang 14 finds the aliased coroutine traits and says they will move.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
