# Encoding the stored collections of a full save, and encode+decode against
# Mono's BinaryFormatter when Mono is installed.
include(${PROJECT_SOURCE_DIR}/tests/data/nrbf/mono/MonoHelper.cmake)
yatai_add_bench(nrbf_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/nrbf_bench.cpp
  LIBS yatai_save_entity)
target_include_directories(nrbf_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests/data/nrbf)
yatai_use_mono_helper(nrbf_bench)
