# The Mono helper: the record classes compiled as Assembly-CSharp.dll and the
# driver nrbf-mono.exe beside it, built with mcs when Mono is installed.
# Included by the tests and the benchmarks; YATAI_NRBF_MONO_EXE is empty when
# Mono is missing.
set(YATAI_NRBF_MONO_DIR ${CMAKE_BINARY_DIR}/nrbf-mono)
find_program(YATAI_MCS mcs)
find_program(YATAI_MONO mono)
if(YATAI_MCS AND YATAI_MONO)
  set(YATAI_NRBF_MONO_EXE ${YATAI_NRBF_MONO_DIR}/nrbf-mono.exe)
  if(NOT TARGET nrbf_mono_helper)
    set(_src ${CMAKE_CURRENT_LIST_DIR})
    add_custom_command(
      OUTPUT ${YATAI_NRBF_MONO_DIR}/Assembly-CSharp.dll
      COMMAND ${CMAKE_COMMAND} -E make_directory ${YATAI_NRBF_MONO_DIR}
      COMMAND ${YATAI_MCS} -nologo -target:library
              -out:${YATAI_NRBF_MONO_DIR}/Assembly-CSharp.dll ${_src}/SaveEntity.cs
      DEPENDS ${_src}/SaveEntity.cs
      COMMENT "Building Assembly-CSharp.dll with mcs")
    add_custom_command(
      OUTPUT ${YATAI_NRBF_MONO_EXE}
      COMMAND ${YATAI_MCS} -nologo -r:${YATAI_NRBF_MONO_DIR}/Assembly-CSharp.dll
              -out:${YATAI_NRBF_MONO_EXE} ${_src}/Driver.cs
      DEPENDS ${_src}/Driver.cs ${YATAI_NRBF_MONO_DIR}/Assembly-CSharp.dll
      COMMENT "Building nrbf-mono.exe with mcs")
    add_custom_target(nrbf_mono_helper ALL DEPENDS ${YATAI_NRBF_MONO_EXE})
  endif()
else()
  set(YATAI_NRBF_MONO_EXE "")
  message(STATUS "mcs or mono not found: the Mono interop test and benchmark will skip")
endif()

# yatai_use_mono_helper(TARGET): passes the helper's paths to TARGET as
# YATAI_MONO and YATAI_NRBF_MONO_EXE (empty strings without Mono).
function(yatai_use_mono_helper target)
  if(YATAI_NRBF_MONO_EXE)
    add_dependencies(${target} nrbf_mono_helper)
    target_compile_definitions(${target} PRIVATE YATAI_MONO="${YATAI_MONO}"
                                                 YATAI_NRBF_MONO_EXE="${YATAI_NRBF_MONO_EXE}")
  else()
    target_compile_definitions(${target} PRIVATE YATAI_MONO="" YATAI_NRBF_MONO_EXE="")
  endif()
endfunction()
