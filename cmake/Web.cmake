# The browser build's libraries: what scripts/web-deps built for WebAssembly or copied from
# Debian's headers, under SMASH_WEB_DEPS, given the names the native build finds them by.
set(SMASH_WEB_DEPS "${CMAKE_BINARY_DIR}/deps" CACHE PATH "Libraries built for the browser by scripts/web-deps")
if(NOT EXISTS "${SMASH_WEB_DEPS}/lib/libBulletCollision.a")
    message(FATAL_ERROR "no WebAssembly libraries in ${SMASH_WEB_DEPS}: run scripts/web-deps ${SMASH_WEB_DEPS}")
endif()

# The older C++ library's coroutines are its experimental ones (platform/base/Compat.h); EM_ASM
# names its arguments $0, $1.
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)
# The engine's calls cross its many small files every frame; optimised across them at link (about
# 7% off the logic frame, and twice the link's time). WebAssembly SIMD (-msimd128) would take
# another 5%, but a module using it does not load at all in a phone's browser from before 2023.
add_compile_options(-flto)
add_link_options(-flto)

function(smash_web_headers name)
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    target_include_directories(${name} SYSTEM INTERFACE "${SMASH_WEB_DEPS}/include" ${ARGN})
endfunction()
smash_web_headers(glm::glm)
smash_web_headers(nlohmann_json::nlohmann_json)
smash_web_headers(CLI11::CLI11)
smash_web_headers(SQLite::SQLite3)
target_link_libraries(SQLite::SQLite3 INTERFACE "${SMASH_WEB_DEPS}/lib/libsqlite3.a")
smash_web_headers(PkgConfig::BULLET "${SMASH_WEB_DEPS}/include/bullet")
target_link_libraries(PkgConfig::BULLET INTERFACE "${SMASH_WEB_DEPS}/lib/libBulletCollision.a"
                      "${SMASH_WEB_DEPS}/lib/libLinearMath.a")
# The page runs on one thread (threads would need cross-origin isolation, which a phone on plain
# http never has): the engine's workers run their jobs in line there.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
