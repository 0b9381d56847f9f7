# One static library per folder of sources; every source under the folder is part of it,
# so adding a file needs no edit here. A back end of another platform leaves out the sources
# named in EXCLUDE and takes the folder EXTRA's instead.
function(smash_library name dir)
    cmake_parse_arguments(ARG "" "EXTRA" "DEPS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    foreach(excluded ${ARG_EXCLUDE})
        list(REMOVE_ITEM sources "${CMAKE_SOURCE_DIR}/${dir}/${excluded}")
    endforeach()
    if(ARG_EXTRA)
        file(GLOB_RECURSE extra CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${ARG_EXTRA}/*.cpp")
        list(APPEND sources ${extra})
    endif()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# One test executable per folder under tests/, registered test by test with CTest. SDL runs on its
# dummy drivers unless ENVIRONMENT says otherwise.
function(smash_tests name dir)
    cmake_parse_arguments(ARG "" "ENVIRONMENT" "DEPS" ${ARGN})
    if(NOT ARG_ENVIRONMENT)
        set(ARG_ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
    # From the build folder: the compiler was given sources relative to it, so __FILE__ is too.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
                         PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
endfunction()
