# Tests of a Windows cross-build run under wine64, in a fresh prefix inside the build folder.
if(NOT CMAKE_CROSSCOMPILING OR NOT WIN32 OR CMAKE_CROSSCOMPILING_EMULATOR)
    return()
endif()
find_program(SWEEPORA_WINE NAMES wine64 wine PATHS /usr/lib/wine)
find_program(SWEEPORA_WINESERVER NAMES wineserver64 wineserver PATHS /usr/lib/wine)
if(NOT SWEEPORA_WINE OR NOT SWEEPORA_WINESERVER)
    message(STATUS "wine64 not found: the Windows tests are built but cannot run here")
    return()
endif()
set(SWEEPORA_WINE_DIR ${CMAKE_BINARY_DIR}/wine)
file(MAKE_DIRECTORY ${SWEEPORA_WINE_DIR})
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${SWEEPORA_WINE_DIR}/wine-run.sh
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE @ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${SWEEPORA_WINE_DIR}/wine-run.sh)
