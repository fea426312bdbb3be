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

# The application icon, drawn by a host program too: a scalable SVG and the usual PNG sizes. Kept
# beside the asset folder (desktops look for icons in their own tree, see packaging/).
add_executable(twofold_icon_generator "${CMAKE_CURRENT_LIST_DIR}/icon_generator.cpp")
target_link_libraries(twofold_icon_generator PRIVATE twofold_platform_icon twofold_warnings)
set(TWOFOLD_ICON_SIZES 16 24 32 48 64 128 256 CACHE INTERNAL "PNG icon sizes")
set(TWOFOLD_ICON_DIR "${CMAKE_BINARY_DIR}/icons" CACHE INTERNAL "Generated icons")
set(twofold_icon_files "${TWOFOLD_ICON_DIR}/icon.svg")
foreach(size IN LISTS TWOFOLD_ICON_SIZES)
  list(APPEND twofold_icon_files "${TWOFOLD_ICON_DIR}/icon-${size}.png")
endforeach()
add_custom_command(OUTPUT ${twofold_icon_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory "${TWOFOLD_ICON_DIR}"
  COMMAND twofold_icon_generator "${TWOFOLD_ICON_DIR}" ${TWOFOLD_ICON_SIZES}
  DEPENDS twofold_icon_generator
  COMMENT "Drawing the application icon")
list(APPEND generated_media ${twofold_icon_files})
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
