# Shared helpers for the project's targets.

set(TAMSOLO_ASSET_DIR ${CMAKE_SOURCE_DIR}/assets)
# The folders of built programs, each with a file naming the source tree's assets (BuildTreeAssets()): no
# build path is compiled into a program, and a copy installed elsewhere does not find that file.
foreach(dir IN ITEMS ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/tests ${CMAKE_BINARY_DIR}/bench)
    file(CONFIGURE OUTPUT ${dir}/source-assets.txt CONTENT "${TAMSOLO_ASSET_DIR}\n")
endforeach()
# The installed assets, under the data folder (share/).
set(TAMSOLO_INSTALL_ASSETDIR tamsolo-academy)
set(TAMSOLO_APP_ID com.tamsolo.academy)

# Paths in objects (__FILE__, debug information) are written relative to the checkout, so two checkouts of
# one commit in different folders build the same bytes.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.)
cmake_path(IS_PREFIX CMAKE_SOURCE_DIR ${CMAKE_BINARY_DIR} NORMALIZE binary_in_source)
if(NOT binary_in_source)
    add_compile_options(-ffile-prefix-map=${CMAKE_BINARY_DIR}=.)
endif()

function(tamsolo_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
        -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wconversion -Wno-sign-conversion
        -Wformat=2)
    # GCC 12 inlines `"text" + std::string&&` at -O3 into a memcpy it thinks may overlap and warns of
    # a copy of 2^63 bytes. The warning is wrong (GCC bug 105651) and the pattern is everywhere messages
    # are built, so only this one warning is off, and only for GCC 12.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
       AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    if(TAMSOLO_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# tamsolo_library(NAME folder-target [DEPS ...] [PKG ...])
# Every .cpp of the calling folder (not its subfolders) is a source of the library.
function(tamsolo_library name)
    cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        # A folder that holds only headers so far.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    tamsolo_warnings(${name})
endfunction()

# tamsolo_test(NAME [DEPS ...]): one GoogleTest program from every .cpp of the calling folder.
function(tamsolo_test name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE TAMSOLO_FIXTURE_DIR="${CMAKE_SOURCE_DIR}/tests/persistence/fixtures"
        TAMSOLO_ASSET_DIR="${TAMSOLO_ASSET_DIR}"
        TAMSOLO_SOURCE_DIR="${CMAKE_SOURCE_DIR}" TAMSOLO_BINARY_DIR="${CMAKE_BINARY_DIR}")
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    tamsolo_warnings(${name})
    # A case without a name keeps its number: a printed value holds pointers, so the name would change
    # from build to build.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
        PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()

# tamsolo_bench(NAME source.cpp [DEPS ...])
function(tamsolo_bench name source)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${source})
        return()
    endif()
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
    target_compile_definitions(${name} PRIVATE TAMSOLO_ASSET_DIR="${TAMSOLO_ASSET_DIR}")
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
    tamsolo_warnings(${name})
endfunction()
