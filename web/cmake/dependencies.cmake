# The libraries of the web edition, as the same targets the native build finds on the system.
# TWOFOLD_WEB_PREFIX is the folder scripts/web built them into (SDL2, libcrypto, Dear ImGui) and
# linked the header-only ones of the native build into (nlohmann-json, fmt, CLI11, stb, curl's
# types, SDL_image's header).
set(TWOFOLD_WEB_PREFIX "" CACHE PATH "Libraries built for the browser (scripts/web makes them)")
if(NOT EXISTS "${TWOFOLD_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "TWOFOLD_WEB_PREFIX (${TWOFOLD_WEB_PREFIX}) holds no browser build of SDL2: "
    "build with scripts/web, which makes it")
endif()
set(web_include "${TWOFOLD_WEB_PREFIX}/include")

function(twofold_web_interface name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_include}" ${ARGN})
endfunction()

twofold_web_interface(nlohmann_json::nlohmann_json)
twofold_web_interface(fmt::fmt-header-only INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY=1)
twofold_web_interface(CLI11::CLI11)
twofold_web_interface(CURL::libcurl)
twofold_web_interface(PkgConfig::STB)
set_property(TARGET PkgConfig::STB APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${web_include}/stb")
twofold_web_interface(SDL2_image::SDL2_image)
set_property(TARGET SDL2_image::SDL2_image APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${web_include}/SDL2")

add_library(OpenSSL::Crypto STATIC IMPORTED GLOBAL)
set_target_properties(OpenSSL::Crypto PROPERTIES IMPORTED_LOCATION "${TWOFOLD_WEB_PREFIX}/lib/libcrypto.a"
  INTERFACE_INCLUDE_DIRECTORIES "${web_include}")

add_library(SDL2::SDL2 STATIC IMPORTED GLOBAL)
set_target_properties(SDL2::SDL2 PROPERTIES IMPORTED_LOCATION "${TWOFOLD_WEB_PREFIX}/lib/libSDL2.a"
  INTERFACE_INCLUDE_DIRECTORIES "${web_include};${web_include}/SDL2")

add_library(PkgConfig::IMGUI STATIC IMPORTED GLOBAL)
set_target_properties(PkgConfig::IMGUI PROPERTIES IMPORTED_LOCATION "${TWOFOLD_WEB_PREFIX}/lib/libimgui.a"
  INTERFACE_INCLUDE_DIRECTORIES "${web_include}/imgui")
set(IMGUI_INCLUDEDIR "${web_include}/imgui")
set(TWOFOLD_IMGUI_BACKENDS "${TWOFOLD_WEB_PREFIX}/share/imgui/backends" CACHE PATH "" FORCE)

# What the browser's library lacks of C++20 (libc++ 13): <coroutine> and a few functions, from
# src/platform/web/compat, seen by every file of the web build.
set(TWOFOLD_WEB_COMPAT "${CMAKE_SOURCE_DIR}/src/platform/web/compat")
add_compile_options("SHELL:-isystem ${TWOFOLD_WEB_COMPAT}/include" "-I${CMAKE_SOURCE_DIR}/src"
  "SHELL:-include ${TWOFOLD_WEB_COMPAT}/libcxx_gaps.h")
# Exceptions as wasm instructions: JSON and the command line report errors by throwing, and
# these cost nothing until one is thrown.
add_compile_options(-fwasm-exceptions)
# The shim above is the experimental form of the same types, which clang 14 names as deprecated.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
# The fonts the game draws with, at the paths the page's file system holds them at.
set(TWOFOLD_WEB_FONTS "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
  "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf" CACHE STRING "Fonts the page carries")
set(TWOFOLD_TEXT_FONT "/fonts/DejaVuSans-Bold.ttf" CACHE FILEPATH "" FORCE)
set(TWOFOLD_ICON_FONT "/fonts/fontawesome-webfont.ttf" CACHE FILEPATH "" FORCE)
# No precompiled headers: some files of a library take other optimisation flags than the library,
# which clang refuses to mix with a header precompiled for the library's.
set(CMAKE_DISABLE_PRECOMPILE_HEADERS ON)
