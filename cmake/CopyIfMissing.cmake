# Copies each file of FILES (a ;-list) into DESTINATION unless a file of that name is already there, so
# that the sample data folder in the build tree keeps whatever the user saved into it across rebuilds.
file(MAKE_DIRECTORY "${DESTINATION}")
foreach(source IN LISTS FILES)
    get_filename_component(name "${source}" NAME)
    if(NOT EXISTS "${DESTINATION}/${name}")
        file(COPY "${source}" DESTINATION "${DESTINATION}")
    endif()
endforeach()
