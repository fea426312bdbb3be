# The game binary end to end: a failing scenario ends the run with a non-zero exit code and names
# the line; a good one runs headless and writes its screenshot.
set(app_test_dir "${CMAKE_CURRENT_BINARY_DIR}/app")
file(MAKE_DIRECTORY "${app_test_dir}")
file(WRITE "${app_test_dir}/bad.txt" "wait 0.2\npress NoSuchButton\n")
file(WRITE "${app_test_dir}/good.txt" "tap 540 1000\nwait 1\nscreenshot ${app_test_dir}/good.png\nquit\n")
set(app_test_env "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;HOME=${app_test_dir};XDG_DATA_HOME=${app_test_dir}/data")

add_test(NAME app.script_failure_exits_nonzero
  COMMAND twofold --headless --data-dir "${app_test_dir}/data" --script "${app_test_dir}/bad.txt")
set_tests_properties(app.script_failure_exits_nonzero PROPERTIES WILL_FAIL TRUE ENVIRONMENT "${app_test_env}")
add_test(NAME app.script_failure_names_the_line
  COMMAND twofold --headless --data-dir "${app_test_dir}/data" --script "${app_test_dir}/bad.txt")
set_tests_properties(app.script_failure_names_the_line PROPERTIES
  PASS_REGULAR_EXPRESSION "bad.txt:2: press: no visible, interactable button named \"NoSuchButton\"" ENVIRONMENT "${app_test_env}")
add_test(NAME app.headless_script_with_screenshot
  COMMAND twofold --headless --seed 1 --data-dir "${app_test_dir}/data" --script "${app_test_dir}/good.txt")
set_tests_properties(app.headless_script_with_screenshot PROPERTIES ENVIRONMENT "${app_test_env}")
add_test(NAME app.help COMMAND twofold --help)
set_tests_properties(app.help PROPERTIES PASS_REGULAR_EXPRESSION "--screenshot")

# A windowed start with no display fails at once instead of running unseen on SDL's fallback.
set(no_display_run ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
  SDL_AUDIODRIVER=dummy HOME=${app_test_dir} $<TARGET_FILE:twofold> --data-dir "${app_test_dir}/data" --seconds 30)
add_test(NAME app.window_without_display_exits_nonzero COMMAND ${no_display_run})
set_tests_properties(app.window_without_display_exits_nonzero PROPERTIES WILL_FAIL TRUE TIMEOUT 20)
add_test(NAME app.window_without_display_says_so COMMAND ${no_display_run})
set_tests_properties(app.window_without_display_says_so PROPERTIES
  PASS_REGULAR_EXPRESSION "no window could be opened \\(try --headless\\)" TIMEOUT 20)
