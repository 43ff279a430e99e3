# The web page's build settings, included by the top CMakeLists.txt under emcmake.
# SDL2_image and SDL2_mixer are linked (the page cannot open libraries), with the static
# libraries they and SDL2_ttf need themselves.
pkg_check_modules(WEB_LINKED REQUIRED IMPORTED_TARGET SDL2_image SDL2_mixer freetype2 libmpg123)
# The game throws and catches (json, filesystem); emscripten leaves exceptions off by default.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
set(HEX_TESTS OFF)
set(HEX_BENCHMARKS OFF)
