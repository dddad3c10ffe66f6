# The fuzz targets of the game's outside inputs, each run with the sanitizers
# (see .ci/fuzz). Seeds: fuzz/corpus/<name>, with the inputs that once broke
# the game.
#   fuzz_save_import          `yatai save import`'s reader, against the shipped master data
#   fuzz_settings             assets/settings.json and the user's settings file
#   fuzz_remote_config        the remote configuration's document (served or stored)
#   fuzz_master_data          the master data loader and its reference check
#   fuzz_notification_record  the notifier's records in the data directory
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(WARNING "the fuzz targets need clang (libFuzzer); skipped")
  return()
endif()

set(_fuzz_flags -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                -fno-sanitize-recover=undefined)
# The libraries under the targets, instrumented too (nrbf.cmake has its own).
foreach(lib yatai_engine yatai_data)
  target_compile_options(${lib} PRIVATE ${_fuzz_flags})
  target_link_options(${lib} INTERFACE -fsanitize=address,undefined)
endforeach()

set(YATAI_FUZZ_TARGETS save_import settings remote_config master_data notification_record)

# yatai_fuzz_target(NAME SOURCES... LIBS...): fuzz_NAME from fuzz/NAME_fuzz.cpp
# and SOURCES of src/ compiled in (only what the input's reader needs).
function(yatai_fuzz_target name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(fuzz_${name} ${CMAKE_CURRENT_LIST_DIR}/${name}_fuzz.cpp ${F_SOURCES})
  target_link_libraries(fuzz_${name} PRIVATE ${F_LIBS})
  target_include_directories(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_compile_definitions(fuzz_${name} PRIVATE YATAI_FUZZ_ASSET_DIR="${YATAI_ASSET_DIR}")
  target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined
                                              -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  add_custom_target(run_fuzz_${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fuzz-corpus/${name}
    COMMAND $<TARGET_FILE:fuzz_${name}> -max_total_time=${YATAI_FUZZ_SECONDS} -rss_limit_mb=2048
            -timeout=10 ${CMAKE_BINARY_DIR}/fuzz-corpus/${name} ${CMAKE_CURRENT_LIST_DIR}/corpus/${name}
    DEPENDS fuzz_${name}
    USES_TERMINAL)
endfunction()

set(_src ${PROJECT_SOURCE_DIR}/src)
yatai_fuzz_target(save_import LIBS yatai_data)
yatai_fuzz_target(master_data LIBS yatai_data)
yatai_fuzz_target(settings
  SOURCES ${_src}/services/ads/AdSettings.cpp ${_src}/platform/XdgDirs.cpp
  LIBS yatai_data)
yatai_fuzz_target(remote_config
  SOURCES ${_src}/services/ads/RemoteConfigKeys.cpp
  LIBS yatai_data)
yatai_fuzz_target(notification_record
  SOURCES ${_src}/platform/notification/PendingNotifications.cpp
  LIBS yatai_engine nlohmann_json::nlohmann_json)
