# Every outside library comes from a Debian package (tools/debian-packages.txt).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.1)
pkg_check_modules(CJSON REQUIRED IMPORTED_TARGET lua5.1-cjson)
pkg_check_modules(SQLITE REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-i18n icu-uc)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(OPENSSL REQUIRED IMPORTED_TARGET openssl)
pkg_check_modules(WEBSOCKETS REQUIRED IMPORTED_TARGET libwebsockets)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(LIBXML REQUIRED IMPORTED_TARGET libxml-2.0)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(GLES1 REQUIRED IMPORTED_TARGET glesv1_cm)
pkg_check_modules(PLIST REQUIRED IMPORTED_TARGET libplist-2.0)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
# Window tests read the window back from the X server.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
# These are linked into the programs rather than loaded as shared objects:
# every object loaded at start is searched again for each symbol the GL
# driver's own libraries (LLVM's above all) look up when the display opens.
function(link_archive_instead module archive)
  find_library(${module}_ARCHIVE NAMES ${archive} REQUIRED)
  set_property(TARGET PkgConfig::${module} PROPERTY INTERFACE_LINK_LIBRARIES ${${module}_ARCHIVE} ${ARGN})
endfunction()
link_archive_instead(SQLITE libsqlite3.a m Threads::Threads ${CMAKE_DL_LIBS})
link_archive_instead(CJSON liblua5.1-cjson.a PkgConfig::LUA m)
link_archive_instead(PUGIXML libpugixml.a)
link_archive_instead(PNG libpng16.a PkgConfig::ZLIB m)
link_archive_instead(JPEG libjpeg.a)
find_package(nlohmann_json REQUIRED)
find_package(GTest REQUIRED)

# tolua++ ships no pkg-config file.
find_path(TOLUA_INCLUDE_DIR tolua++.h REQUIRED)
find_library(TOLUA_LIBRARY NAMES libtolua++5.1.a tolua++5.1 REQUIRED)
find_program(TOLUA_EXECUTABLE tolua++5.1 REQUIRED)
add_library(tolua STATIC IMPORTED GLOBAL)
set_target_properties(tolua PROPERTIES IMPORTED_LOCATION ${TOLUA_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${TOLUA_INCLUDE_DIR})

