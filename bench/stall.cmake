# The stall through the simulator: one frame of a full counter, the
# simulator's speed on a busy counter, the restore step after 30 days away.
yatai_add_bench(stall_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/stall_bench.cpp
  LIBS yatai_sim)
