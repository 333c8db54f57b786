# The browser build (WebAssembly, with Emscripten): tools/web builds the libraries into GEARWORK_WEB_PREFIX
# and runs this build. Static archives without pkg-config files are linked by path: a bare -lSDL2_mixer
# would make emcc fetch its own port.
set(GEARWORK_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/wasm/prefix" CACHE PATH "Libraries built for the browser")
set(web_lib "${GEARWORK_WEB_PREFIX}/lib")
set(web_include "${GEARWORK_WEB_PREFIX}/include")

# Exceptions are off by default in emscripten; the game relies on them. The browser's C++ library needs the
# coroutine names given to it, and its compiler then warns at every coroutine that the library is old.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/src/engine/web/include")

function(web_library name)
  cmake_parse_arguments(LIB "" "" "FILES;INCLUDES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${LIB_INCLUDES})
  target_link_libraries(${name} INTERFACE ${LIB_FILES})
endfunction()

web_library(SQLite::SQLite3 FILES "${web_lib}/libsqlite3.a" INCLUDES "${web_include}")
web_library(nlohmann_json::nlohmann_json INCLUDES "${web_include}")
web_library(SDL2::SDL2 FILES "${web_lib}/libSDL2.a" INCLUDES "${web_include}" "${web_include}/SDL2")
web_library(PkgConfig::SDL2_EXTRA
            FILES "${web_lib}/libSDL2_ttf.a" "${web_lib}/libSDL2_image.a" "${web_lib}/libSDL2_mixer.a"
                  "${web_lib}/libfreetype.a" "${web_lib}/libpng16.a" "${web_lib}/libz.a" "${web_lib}/libSDL2.a"
            INCLUDES "${web_include}/SDL2")

# The fonts the page packs: tools/web cuts Debian's faces down to the characters the game draws.
set(GEARWORK_WEB_FONTS "/usr/share/fonts/truetype/dejavu" CACHE PATH "The fonts packed into the page")

# The page's script, WebAssembly and packed data (tools/web writes the page itself around them): the game,
# its assets and fonts preloaded at the paths the game reads them from, and the data folder kept in the
# browser's IndexedDB (src/engine/web/Persistence.cpp). The browser's animation callback drives the frames
# (src/engine/web/MainLoop.cpp), so nothing in the game has to wait inside a call.
function(gearwork_web_page target)
  target_sources(engine PRIVATE "${CMAKE_SOURCE_DIR}/src/engine/web/Persistence.cpp"
                                "${CMAKE_SOURCE_DIR}/src/engine/web/MainLoop.cpp")
  set(web "${CMAKE_SOURCE_DIR}/src/engine/web")
  set(fonts /usr/share/fonts/truetype/dejavu)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" LINK_DEPENDS "${web}/pre.js;${web}/playing-tab.js")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=1048576 -sENVIRONMENT=web
    -lidbfs.js -sFORCE_FILESYSTEM=1
    # SDL's sound in the browser calls these two runtime functions (a file: the names start with "$").
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-functions.json"
    "-sEXPORTED_RUNTIME_METHODS=[\"FS\"]"
    # The data where an installed game keeps it: the page has no executable's folder to look next to.
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@${CMAKE_INSTALL_FULL_DATADIR}/gearwork"
    "SHELL:--preload-file ${GEARWORK_WEB_FONTS}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
    "SHELL:--preload-file ${GEARWORK_WEB_FONTS}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf"
    "SHELL:--pre-js ${web}/pre.js" "SHELL:--pre-js ${web}/playing-tab.js")
endfunction()
