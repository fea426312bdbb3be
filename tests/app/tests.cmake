# The game binary end to end: a failing scenario ends the run with a non-zero exit code and names
# the line; a good one runs headless and writes its screenshot.
set(app_test_dir "${CMAKE_CURRENT_BINARY_DIR}/app")
file(MAKE_DIRECTORY "${app_test_dir}")
file(WRITE "${app_test_dir}/bad.txt" "wait 0.2\npress NoSuchButton\n")
file(WRITE "${app_test_dir}/good.txt" "tap 540 1000\nwait 1\nscreenshot ${app_test_dir}/good.png\nquit\n")
set(app_test_env "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;HOME=${app_test_dir};XDG_DATA_HOME=${app_test_dir}/data")

# Each run has a data folder of its own: a game holds its folder's lock, so two runs on one folder
# at the same time (ctest -j) would refuse each other.
add_test(NAME app.script_failure_exits_nonzero
  COMMAND twofold --headless --data-dir "${app_test_dir}/data-exits" --script "${app_test_dir}/bad.txt")
set_tests_properties(app.script_failure_exits_nonzero PROPERTIES WILL_FAIL TRUE ENVIRONMENT "${app_test_env}")
add_test(NAME app.script_failure_names_the_line
  COMMAND twofold --headless --data-dir "${app_test_dir}/data-names" --script "${app_test_dir}/bad.txt")
set_tests_properties(app.script_failure_names_the_line PROPERTIES
  PASS_REGULAR_EXPRESSION "bad.txt:2: press: no visible, interactable button named \"NoSuchButton\"" ENVIRONMENT "${app_test_env}")
add_test(NAME app.headless_script_with_screenshot
  COMMAND twofold --headless --seed 1 --data-dir "${app_test_dir}/data-good" --script "${app_test_dir}/good.txt")
set_tests_properties(app.headless_script_with_screenshot PROPERTIES ENVIRONMENT "${app_test_env}")
add_test(NAME app.help COMMAND twofold --help)
set_tests_properties(app.help PROPERTIES PASS_REGULAR_EXPRESSION "--screenshot")

# A windowed start with no display fails at once instead of running unseen on SDL's fallback.
# Each run has its own data folder: run side by side, one would find the other's lock instead.
set(no_display_run ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
  SDL_AUDIODRIVER=dummy HOME=${app_test_dir} $<TARGET_FILE:twofold> --seconds 30 --data-dir)
add_test(NAME app.window_without_display_exits_nonzero
  COMMAND ${no_display_run} "${app_test_dir}/data-no-display-1")
set_tests_properties(app.window_without_display_exits_nonzero PROPERTIES WILL_FAIL TRUE TIMEOUT 20)
add_test(NAME app.window_without_display_says_so COMMAND ${no_display_run} "${app_test_dir}/data-no-display-2")
set_tests_properties(app.window_without_display_says_so PROPERTIES
  PASS_REGULAR_EXPRESSION "no window could be opened \\(try --headless\\)" TIMEOUT 20)

# One game per data folder: while another process holds the folder's lock the game says so and
# exits non-zero, without touching the folder's temporaries.
find_program(TWOFOLD_FLOCK flock)
if(TWOFOLD_FLOCK)
  set(locked "${app_test_dir}/locked")
  file(MAKE_DIRECTORY "${locked}")
  add_test(NAME app.second_game_on_a_data_folder_is_refused
    COMMAND "${TWOFOLD_FLOCK}" "${locked}/twofold.lock" sh -c
      "touch '${locked}/db1.db.tmp-1-1' && ! \"$0\" --headless --data-dir '${locked}' 2>'${locked}/err' && grep -q 'another Twofold is already running with the data folder' '${locked}/err' && test -e '${locked}/db1.db.tmp-1-1'"
      "$<TARGET_FILE:twofold>")
  set_tests_properties(app.second_game_on_a_data_folder_is_refused PROPERTIES ENVIRONMENT "${app_test_env}")
endif()

# A folder where no file can be made (as on a full or read-only disk; procfs stands in) has no lock
# file: the game still starts, and its saves fail and say so.
add_test(NAME app.unwritable_data_folder_still_starts
  COMMAND sh -c "\"$0\" --headless --data-dir /proc/self/fdinfo 2>'${app_test_dir}/unwritable.err' && grep -q 'Data folder not locked' '${app_test_dir}/unwritable.err'"
    "$<TARGET_FILE:twofold>")
set_tests_properties(app.unwritable_data_folder_still_starts PROPERTIES ENVIRONMENT "${app_test_env}")

# A sanitizer build run in a window (virtual X server) exits 0: the leaks system libraries keep
# until exit are suppressed (scripts/lsan-suppressions.txt, as scripts/test sets it), ours are not.
find_program(TWOFOLD_XVFB_RUN xvfb-run)
if(TWOFOLD_SANITIZE AND TWOFOLD_XVFB_RUN)
  add_test(NAME app.window_run_under_sanitizers_exits_clean
    COMMAND "${TWOFOLD_XVFB_RUN}" -a "$<TARGET_FILE:twofold>" --seconds 1 --data-dir "${app_test_dir}/window-data")
  set_tests_properties(app.window_run_under_sanitizers_exits_clean PROPERTIES TIMEOUT 120 ENVIRONMENT
    "HOME=${app_test_dir};XDG_DATA_HOME=${app_test_dir}/data;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/scripts/lsan-suppressions.txt")
endif()
