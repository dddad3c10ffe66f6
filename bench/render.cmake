yatai_add_bench(bench_render SOURCES ${CMAKE_CURRENT_LIST_DIR}/render_bench.cpp LIBS yatai_render)
