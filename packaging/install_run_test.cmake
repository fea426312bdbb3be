# Installs the build into a fresh prefix, starts the installed game headless from there, then again
# from a moved copy of the prefix; with its installed configuration removed it must refuse to start
# (it never falls back to the build tree's assets).
# Every file of the build's run-time asset list must be in the installed tree.
# -DBUILD_DIR=... -DWORK=... -DASSET_DIR=share/twofold/assets -DAPP_ID=... -DASSET_LIST=file
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(prefix "${WORK}/prefix")

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

foreach(rel bin/twofold "${ASSET_DIR}/config/profile.json" "${ASSET_DIR}/sounds/music_bg.wav"
    "share/applications/${APP_ID}.desktop" "share/metainfo/${APP_ID}.metainfo.xml"
    "share/icons/hicolor/scalable/apps/${APP_ID}.svg" "share/icons/hicolor/256x256/apps/${APP_ID}.png"
    "share/icons/hicolor/16x16/apps/${APP_ID}.png")
  if(NOT EXISTS "${prefix}/${rel}")
    message(FATAL_ERROR "not installed: ${rel}")
  endif()
endforeach()

file(STRINGS "${ASSET_LIST}" runtime_assets)
list(LENGTH runtime_assets asset_count)
if(asset_count EQUAL 0)
  message(FATAL_ERROR "the run-time asset list ${ASSET_LIST} is empty")
endif()
foreach(rel IN LISTS runtime_assets)
  if(NOT EXISTS "${prefix}/${ASSET_DIR}/${rel}")
    message(FATAL_ERROR "run-time asset not installed: ${ASSET_DIR}/${rel}")
  endif()
endforeach()

file(WRITE "${WORK}/run.txt" "wait 0.5\nkey Return\nwait 1\nscreenshot ${WORK}/shot.png\nquit\n")
function(run_installed root expect_ok)
  file(REMOVE "${WORK}/shot.png")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "HOME=${WORK}"
      "XDG_DATA_HOME=${WORK}/xdg" "${root}/bin/twofold" --headless --seed 1 --data-dir "${WORK}/data"
      --script "${WORK}/run.txt"
    WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expect_ok)
    if(NOT rc EQUAL 0 OR NOT EXISTS "${WORK}/shot.png")
      message(FATAL_ERROR "installed game from ${root} failed (${rc}): ${out}${err}")
    endif()
  else()
    if(rc EQUAL 0 OR NOT err MATCHES "the installed game assets are missing")
      message(FATAL_ERROR "installed game without assets did not refuse (${rc}): ${out}${err}")
    endif()
  endif()
endfunction()

run_installed("${prefix}" TRUE)
file(RENAME "${prefix}" "${WORK}/moved")
run_installed("${WORK}/moved" TRUE)
file(REMOVE "${WORK}/moved/${ASSET_DIR}/config/profile.json")
run_installed("${WORK}/moved" FALSE)
message(STATUS "installed tree runs from ${prefix} and from a moved copy")
