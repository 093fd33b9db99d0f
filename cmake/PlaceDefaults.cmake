# Places the shipped default files into a config folder without ever replacing one:
# each file of SOURCE is copied into DEST only when DEST has no entry of that name yet, so the
# user's own masks, targets and settings in a build's bin/config survive every build.
#   cmake -DSOURCE=<defaults folder> -DDEST=<config folder> -P PlaceDefaults.cmake
if(NOT SOURCE OR NOT DEST)
    message(FATAL_ERROR "PlaceDefaults.cmake needs -DSOURCE=... and -DDEST=...")
endif()
file(MAKE_DIRECTORY "${DEST}")
file(GLOB names RELATIVE "${SOURCE}" "${SOURCE}/*")
foreach(name IN LISTS names)
    # IS_SYMLINK as well: a dangling link is the user's too and is not replaced.
    if(NOT EXISTS "${DEST}/${name}" AND NOT IS_SYMLINK "${DEST}/${name}")
        file(COPY "${SOURCE}/${name}" DESTINATION "${DEST}")
    endif()
endforeach()
