# Data-layer tests that need more than the unit-test program.

# ---- MS-NRBF against .NET's BinaryFormatter (Mono) ----
add_executable(nrbf_interop_tool "${CMAKE_CURRENT_LIST_DIR}/nrbf_interop/nrbf_interop_tool.cpp")
target_link_libraries(nrbf_interop_tool PRIVATE twofold_game twofold_warnings)

find_program(TWOFOLD_MCS mcs)
find_program(TWOFOLD_MONO mono)
if(TWOFOLD_MCS AND TWOFOLD_MONO)
  set(nrbf_cs "${CMAKE_CURRENT_LIST_DIR}/nrbf_interop/NrbfInterop.cs")
  # The assembly's name is the library name our save files carry.
  set(nrbf_exe "${CMAKE_CURRENT_BINARY_DIR}/nrbf_interop/Twofold.Data.exe")
  add_custom_command(OUTPUT "${nrbf_exe}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/nrbf_interop"
    COMMAND "${TWOFOLD_MCS}" -warnaserror+ "-out:${nrbf_exe}" "${nrbf_cs}"
    DEPENDS "${nrbf_cs}" COMMENT "mcs NrbfInterop.cs")
  add_custom_target(nrbf_interop_cs ALL DEPENDS "${nrbf_exe}")
  add_dependencies(nrbf_interop_tool nrbf_interop_cs)
  add_test(NAME nrbf_interop_binaryformatter
    COMMAND "${CMAKE_COMMAND}" "-DTOOL=$<TARGET_FILE:nrbf_interop_tool>" "-DMONO=${TWOFOLD_MONO}"
      "-DEXE=${nrbf_exe}" "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/nrbf_interop/work"
      -P "${CMAKE_CURRENT_LIST_DIR}/nrbf_interop/run_interop.cmake")
  set_tests_properties(nrbf_interop_binaryformatter PROPERTIES ENVIRONMENT "HOME=${CMAKE_CURRENT_BINARY_DIR}/nrbf_interop")
else()
  add_test(NAME nrbf_interop_binaryformatter
    COMMAND sh -c "echo 'SKIPPED: mcs or mono not found (install mono-mcs and mono-runtime, see scripts/setup)'; exit 77")
  set_tests_properties(nrbf_interop_binaryformatter PROPERTIES SKIP_RETURN_CODE 77)
endif()

# ---- Saves survive being killed at any moment ----
add_executable(save_crash_runner "${CMAKE_CURRENT_LIST_DIR}/crash/save_crash_runner.cpp")
target_link_libraries(save_crash_runner PRIVATE twofold_game twofold_warnings)
set(TWOFOLD_CRASH_KILLS 200 CACHE STRING "Kills in the save crash test")
add_test(NAME data_save_crash_kill
  COMMAND save_crash_runner --kills ${TWOFOLD_CRASH_KILLS} --dir "${CMAKE_CURRENT_BINARY_DIR}/crash_work")
set_tests_properties(data_save_crash_kill PROPERTIES TIMEOUT 600)
# The same with the flushes on the writer's worker thread, as in a window.
add_test(NAME data_save_crash_kill_background
  COMMAND save_crash_runner --kills ${TWOFOLD_CRASH_KILLS} --background
    --dir "${CMAKE_CURRENT_BINARY_DIR}/crash_work_background")
set_tests_properties(data_save_crash_kill_background PROPERTIES TIMEOUT 600)
