# One precompiled header (cmake/Precompiled.h: the standard library's and glm's headers) for every
# library and program of the build, compiled once by smash_pch and reused by the others, which
# all have its compile flags. Position-independent code (the desktop module's parts) is compiled
# with flags of its own, so it has a twin, smash_pch_pic; the tests' programs one with GoogleTest
# too, smash_pch_tests. Off with -DSMASH_PCH=OFF.
function(smash_pch_owner name header)
    add_library(${name} OBJECT "${CMAKE_SOURCE_DIR}/cmake/Precompiled.cpp")
    target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} PRIVATE glm::glm ${ARGN})
    target_precompile_headers(${name} PRIVATE "${CMAKE_SOURCE_DIR}/cmake/${header}")
endfunction()

if(SMASH_PCH)
    # ccache caches the header, and a compile that reads it, only when told that the header's
    # macros and time stamps are no part of the result.
    if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
        set(CMAKE_CXX_COMPILER_LAUNCHER "${CMAKE_COMMAND}" -E env
            "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
            ${CMAKE_CXX_COMPILER_LAUNCHER})
    endif()
    smash_pch_owner(smash_pch Precompiled.h)
    smash_pch_owner(smash_pch_pic Precompiled.h)
    set_target_properties(smash_pch_pic PROPERTIES POSITION_INDEPENDENT_CODE ON)
endif()

# Every target the folders made reuses the header of its kind: tests with GoogleTest's, code
# compiled position-independent the twin of that flag, the rest the plain one.
function(smash_precompile)
    if(NOT SMASH_PCH)
        return()
    endif()
    if(TARGET GTest::gtest AND NOT TARGET smash_pch_tests)
        smash_pch_owner(smash_pch_tests PrecompiledTests.h GTest::gtest)
    endif()
    foreach(dir ${ARGN})
        get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
        get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target ${targets})
            get_target_property(type ${target} TYPE)
            if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE|MODULE_LIBRARY|SHARED_LIBRARY)$"
               OR target MATCHES "^smash_pch")
                continue()
            endif()
            get_target_property(pic ${target} POSITION_INDEPENDENT_CODE)
            get_target_property(libraries ${target} LINK_LIBRARIES)
            if(type MATCHES "^(MODULE|SHARED)_LIBRARY$" AND pic STREQUAL "pic-NOTFOUND")
                set(pic ON)   # the default of these kinds
            endif()
            if(pic)
                target_precompile_headers(${target} REUSE_FROM smash_pch_pic)
            elseif(TARGET smash_pch_tests AND "GTest::gtest" IN_LIST libraries)
                target_precompile_headers(${target} REUSE_FROM smash_pch_tests)
            else()
                target_precompile_headers(${target} REUSE_FROM smash_pch)
            endif()
        endforeach()
        if(subdirs)
            smash_precompile(${subdirs})
        endif()
    endforeach()
endfunction()
