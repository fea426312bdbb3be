# Sound clips are synthesised at build time by a small host program, so no recorded media is kept in
# the repository. Included from assets/CMakeLists.txt; adds the clips to `generated_media`.
add_executable(twofold_sound_generator "${CMAKE_CURRENT_LIST_DIR}/sound_generator.cpp")
target_link_libraries(twofold_sound_generator PRIVATE twofold_warnings)

# Keep in step with the table in sound_generator.cpp and with config/sounds.json.
set(twofold_sound_names
  Shoot Placement combo1 combo2 combo3 combo4 combo5 break swap New gift GameOver click music_bg)
set(twofold_sound_dir "${TWOFOLD_ASSET_DIR}/sounds")
set(twofold_sound_files)
foreach(name IN LISTS twofold_sound_names)
  list(APPEND twofold_sound_files "${twofold_sound_dir}/${name}.wav")
endforeach()

add_custom_command(OUTPUT ${twofold_sound_files}
  COMMAND twofold_sound_generator "${twofold_sound_dir}"
  DEPENDS twofold_sound_generator
  COMMENT "Synthesising sound clips")
list(APPEND generated_media ${twofold_sound_files})

# Background themes and their thumbnails are drawn at build time the same way.
add_executable(twofold_background_generator "${CMAKE_CURRENT_LIST_DIR}/background_generator.cpp")
target_link_libraries(twofold_background_generator PRIVATE twofold_warnings)

# Keep in step with the table in background_generator.cpp and with config/backgrounds.json.
set(twofold_background_names bg_default bg_sunset bg_ocean bg_forest bg_candy bg_night)
set(twofold_background_dir "${TWOFOLD_ASSET_DIR}/backgrounds")
set(twofold_background_files)
foreach(name IN LISTS twofold_background_names)
  list(APPEND twofold_background_files "${twofold_background_dir}/${name}.ppm"
       "${twofold_background_dir}/${name}_thumb.ppm")
endforeach()

add_custom_command(OUTPUT ${twofold_background_files}
  COMMAND twofold_background_generator "${twofold_background_dir}"
  DEPENDS twofold_background_generator
  COMMENT "Drawing background themes")
list(APPEND generated_media ${twofold_background_files})
