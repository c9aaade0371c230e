# The browser build (emcmake cmake -DNOG_WEB_PREFIX=...): the same engine and game sources as the
# desktop, with the browser's host and services (engine/web/) in place of the desktop window,
# libcurl and the opened-at-run-time SDL_mixer, linked with the libraries tools/web_deps.sh builds
# into NOG_WEB_PREFIX. The output is a folder of static files: the page, the program, its assets.
set(NOG_WEB_PREFIX "" CACHE PATH "Install prefix of the browser libraries (tools/web_deps.sh prints it)")
option(NOG_WEB_START_OPTIONS "The page takes start options (--run-from ...) as address parameters" OFF)
if(NOT NOG_WEB_PREFIX)
  message(FATAL_ERROR "NOG_WEB_PREFIX is not set: run tools/web_deps.sh and pass the prefix it prints")
endif()

set(NOG_WEB_CFLAGS -fexceptions)
add_compile_options(${NOG_WEB_CFLAGS} -Os)
# Before the compiler's own include folders: emscripten brings headers of an old SDL of its own.
include_directories(BEFORE ${NOG_WEB_PREFIX}/include/SDL2 ${NOG_WEB_PREFIX}/include ${NOG_WEB_PREFIX}/include/pixman-1 ${NOG_WEB_PREFIX}/include/freetype2)
add_compile_definitions(NOG_WEB_START_OPTIONS=$<BOOL:${NOG_WEB_START_OPTIONS}>)

set(NOG_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)
if(NOG_WERROR)
  list(APPEND NOG_WARNINGS -Werror)
endif()

set(NOG_ENGINE_INCLUDE ${CMAKE_BINARY_DIR}/engine-include)
file(MAKE_DIRECTORY ${NOG_ENGINE_INCLUDE})
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/engine ${NOG_ENGINE_INCLUDE}/engine SYMBOLIC)

file(GLOB_RECURSE ENGINE_CORE_SOURCES CONFIGURE_DEPENDS engine/*.cpp)
list(FILTER ENGINE_CORE_SOURCES EXCLUDE REGEX ".*/engine/(sdl|fake|physics|web)/.*")
# The desktop pieces the browser shares: the renderers, fonts, pictures, sound, the services that
# only log or write files. Not the window, libcurl or opening libraries at run time.
set(ENGINE_SHARED_SDL
    PixmanRenderer FillOver SdlRenderer TurnedPicture PngFile JpgFile PictureFile TtfFonts SdlImageProbe MixerAudio
    DesktopAnalytics DesktopPush DesktopGameNetwork DesktopLifecycle DesktopWebView FingerInput KeyInput)
list(TRANSFORM ENGINE_SHARED_SDL PREPEND ${CMAKE_SOURCE_DIR}/engine/sdl/)
list(TRANSFORM ENGINE_SHARED_SDL APPEND .cpp)
file(GLOB ENGINE_WEB_SOURCES CONFIGURE_DEPENDS engine/web/*.cpp engine/physics/*.cpp)
if(NOG_WEB_START_OPTIONS)
  # The tests read the display tree as the headless driver dumps it.
  file(GLOB ENGINE_FAKE_SOURCES CONFIGURE_DEPENDS engine/fake/*.cpp)
  list(APPEND ENGINE_WEB_SOURCES ${ENGINE_FAKE_SOURCES})
endif()
add_library(engine_web STATIC ${ENGINE_CORE_SOURCES} ${ENGINE_SHARED_SDL} ${ENGINE_WEB_SOURCES})
target_include_directories(engine_web PUBLIC ${NOG_ENGINE_INCLUDE})
target_compile_options(engine_web PRIVATE ${NOG_WARNINGS})

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS game/*.cpp)
list(FILTER GAME_SOURCES EXCLUDE REGEX ".*/game/main\\.cpp$")
add_executable(noggintrap ${GAME_SOURCES})
target_include_directories(noggintrap PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
target_compile_options(noggintrap PRIVATE ${NOG_WARNINGS})
set(libs SDL2_mixer SDL2_image SDL2_ttf freetype SDL2 box2d sqlite3 pixman-1 png16 z)
list(TRANSFORM libs PREPEND ${NOG_WEB_PREFIX}/lib/lib)
list(TRANSFORM libs APPEND .a)
target_link_libraries(noggintrap PRIVATE engine_web ${libs})
# No threads: a page on a plain static host is not cross-origin isolated, so it has none.
target_link_options(noggintrap PRIVATE
  -fexceptions -Os -lidbfs.js -lGL
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sENVIRONMENT=web -sFORCE_FILESYSTEM=1
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  # What SDL's browser audio calls from its inline JavaScript.
  --js-library ${CMAKE_SOURCE_DIR}/engine/web/WebLibrary.js -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=nogAudioHelpers
  -sEXPORTED_RUNTIME_METHODS=FS,callMain,UTF8ToString
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2)
set_target_properties(noggintrap PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site
                      LINK_DEPENDS ${CMAKE_SOURCE_DIR}/engine/web/WebLibrary.js)

# The folder of static files: the page, the program and the asset packs (tools/web_site.py).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(NOG_FILE_PACKAGER file_packager.py PATHS /usr/share/emscripten/tools NO_DEFAULT_PATH REQUIRED)
file(GLOB_RECURSE NOG_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/site/index.html
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/web_site.py ${CMAKE_BINARY_DIR}/site
          ${CMAKE_SOURCE_DIR}/assets ${CMAKE_SOURCE_DIR}/dist/web/index.html ${NOG_FILE_PACKAGER}
  # The manifest, its icons and the service worker, last: the worker's version is the digest of the rest.
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/web_offline.py ${CMAKE_BINARY_DIR}/site
          ${CMAKE_SOURCE_DIR}/dist/web ${CMAKE_SOURCE_DIR}/dist/icons ${CMAKE_SOURCE_DIR}/assets
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/web_site.py ${CMAKE_SOURCE_DIR}/dist/web/index.html ${NOG_ASSET_FILES} noggintrap
          ${CMAKE_SOURCE_DIR}/tools/web_offline.py ${CMAKE_SOURCE_DIR}/dist/web/sw.js
          ${CMAKE_SOURCE_DIR}/dist/web/manifest.webmanifest
  COMMENT "Laying out the page and its asset packs")
add_custom_target(site ALL DEPENDS ${CMAKE_BINARY_DIR}/site/index.html)
