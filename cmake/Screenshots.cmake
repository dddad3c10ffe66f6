# cmake -DYATAI=EXE -DOUT=DIR -P Screenshots.cmake: the pictures of the
# AppStream screenshots, made by the game. The simulator plays the first
# minute (help closed, guests seated) on today's clock, so that the drawn run
# that follows has no time away to replay.
string(TIMESTAMP _now "%Y-%m-%dT%H:%M:%S")
set(_data "${OUT}/data")
file(REMOVE_RECURSE "${_data}")
file(MAKE_DIRECTORY "${OUT}")
file(WRITE "${OUT}/setup.json"
     "{\"seed\": 7, \"clock\": \"${_now}\", \"steps\": [{\"op\": \"start\"}, {\"op\": \"first_launch\"},"
     " {\"op\": \"run\", \"seconds\": 40}, {\"op\": \"quit\"}]}\n")
execute_process(COMMAND "${YATAI}" sim --script "${OUT}/setup.json" --data-dir "${_data}"
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${YATAI}" --offscreen --frames 300 --seed 7 --data-dir "${_data}"
                        --screenshot "${OUT}/counter.png" COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Screenshot: ${OUT}/counter.png")
