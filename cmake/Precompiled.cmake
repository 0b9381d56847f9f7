# One precompiled header (cmake/Precompiled.h: the standard library's and glm's headers) for every
# library and program of the build: compiled once by smash_pch, reused by the others, which all
# have the same compile flags. Position-independent code is compiled with other flags, so the
# desktop module's parts read the headers themselves. Off with -DSMASH_PCH=OFF.
if(SMASH_PCH)
    add_library(smash_pch OBJECT "${CMAKE_SOURCE_DIR}/cmake/Precompiled.cpp")
    target_include_directories(smash_pch PRIVATE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(smash_pch PRIVATE glm::glm)
    target_precompile_headers(smash_pch PRIVATE "${CMAKE_SOURCE_DIR}/cmake/Precompiled.h")
    # ccache caches a compile with a precompiled header only when told that the header's macros
    # and time stamps are no part of the result.
    if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
        set(CMAKE_CXX_COMPILER_LAUNCHER "${CMAKE_COMMAND}" -E env
            "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
            ${CMAKE_CXX_COMPILER_LAUNCHER})
    endif()
endif()

# Every target the folders made, but those of position-independent code, reuses the header.
function(smash_precompile)
    if(NOT SMASH_PCH)
        return()
    endif()
    foreach(dir ${ARGN})
        get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
        get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target ${targets})
            get_target_property(type ${target} TYPE)
            get_target_property(pic ${target} POSITION_INDEPENDENT_CODE)
            get_target_property(imported ${target} IMPORTED)
            if(type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$" AND NOT pic AND NOT imported
               AND NOT target STREQUAL "smash_pch")
                target_precompile_headers(${target} REUSE_FROM smash_pch)
            endif()
        endforeach()
        if(subdirs)
            smash_precompile(${subdirs})
        endif()
    endforeach()
endfunction()
