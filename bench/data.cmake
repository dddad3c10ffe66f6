yatai_add_bench(bench_data SOURCES ${CMAKE_CURRENT_LIST_DIR}/data_bench.cpp LIBS yatai_data)
