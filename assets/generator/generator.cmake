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
