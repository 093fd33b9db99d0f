# The Windows resources of an executable: the application manifest (Common Controls 6, UTF-8 as
# the code page of the "A" calls) and, for the program, its icon and version.
set(SWEEPORA_WINDOWS_RESOURCES ${CMAKE_CURRENT_LIST_DIR}/../resources/windows)

# sweepora_windows_resources(target [ICON])
function(sweepora_windows_resources target)
    if(NOT WIN32)
        return()
    endif()
    cmake_parse_arguments(R "ICON" "" "" ${ARGN})
    if(MSVC)
        # The linker writes a manifest of its own; a .manifest source is merged into it.
        target_sources(${target} PRIVATE ${SWEEPORA_WINDOWS_RESOURCES}/sweepora.manifest)
    else()
        target_sources(${target} PRIVATE ${SWEEPORA_WINDOWS_RESOURCES}/manifest.rc)
    endif()
    if(R_ICON)
        target_sources(${target} PRIVATE ${SWEEPORA_WINDOWS_RESOURCES}/sweepora.rc)
    endif()
endfunction()
