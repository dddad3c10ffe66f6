# fuzz_nrbf: the MS-NRBF reader, the stored-collection decoders and the Base64
# path under libFuzzer. Seeds: fuzz/corpus/nrbf (messages written by Mono's
# BinaryFormatter, and one as Base64 text).
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(WARNING "fuzz_nrbf needs clang (libFuzzer); skipped")
  return()
endif()

set(_fuzz_flags -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
foreach(lib yatai_nrbf yatai_save_entity)
  target_compile_options(${lib} PRIVATE ${_fuzz_flags})
  # Whatever links the instrumented libraries needs the sanitizer runtimes.
  target_link_options(${lib} INTERFACE -fsanitize=address,undefined)
endforeach()

add_executable(fuzz_nrbf ${CMAKE_CURRENT_LIST_DIR}/nrbf_fuzz.cpp)
target_link_libraries(fuzz_nrbf PRIVATE yatai_save_entity)
target_compile_options(fuzz_nrbf PRIVATE -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer)
target_link_options(fuzz_nrbf PRIVATE -fsanitize=fuzzer,address,undefined)

# cmake --build . --target run_fuzz_nrbf [-- FUZZ_SECONDS=...]: a short run that
# grows a corpus in the build tree from the committed seeds.
set(YATAI_FUZZ_SECONDS 30 CACHE STRING "Seconds each fuzz run target runs")
add_custom_target(run_fuzz_nrbf
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fuzz-corpus/nrbf
  COMMAND $<TARGET_FILE:fuzz_nrbf> -max_total_time=${YATAI_FUZZ_SECONDS} -rss_limit_mb=2048
          ${CMAKE_BINARY_DIR}/fuzz-corpus/nrbf ${CMAKE_CURRENT_LIST_DIR}/corpus/nrbf
  DEPENDS fuzz_nrbf
  USES_TERMINAL)
