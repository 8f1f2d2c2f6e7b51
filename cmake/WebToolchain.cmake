# The browser build: emscripten's own toolchain, with the libraries scripts/web/deps.sh built from Debian's
# sources found before anything of the host's. Set TAMSOLO_WEB_PREFIX (cache or environment) to their prefix.
execute_process(COMMAND em-config EMSCRIPTEN_ROOT OUTPUT_VARIABLE tamsolo_em_root OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
include(${tamsolo_em_root}/cmake/Modules/Platform/Emscripten.cmake)

if(NOT TAMSOLO_WEB_PREFIX)
    set(TAMSOLO_WEB_PREFIX "$ENV{TAMSOLO_WEB_PREFIX}")
endif()
if(NOT TAMSOLO_WEB_PREFIX)
    message(FATAL_ERROR "TAMSOLO_WEB_PREFIX names no prefix: run scripts/web/build.sh")
endif()
set(TAMSOLO_WEB_PREFIX "${TAMSOLO_WEB_PREFIX}" CACHE PATH "Prefix of the libraries built for the browser")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TAMSOLO_WEB_PREFIX)
list(PREPEND CMAKE_FIND_ROOT_PATH "${TAMSOLO_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${TAMSOLO_WEB_PREFIX}")
# Only the prefix's .pc files: the host's would name libraries built for the host.
set(ENV{PKG_CONFIG_LIBDIR} "${TAMSOLO_WEB_PREFIX}/lib/pkgconfig:${TAMSOLO_WEB_PREFIX}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
# Bad input is caught where it is read, as on the desktop: exceptions are caught, not fatal.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions -Wno-deprecated-experimental-coroutine -isystem ${CMAKE_CURRENT_LIST_DIR}/web/include -include ${CMAKE_CURRENT_LIST_DIR}/web/include/tamsolo_web_compat.h")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")
