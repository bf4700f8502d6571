# Copies each file of FILES (a ;-list), and each file directly in the folders of FOLDERS but the build's
# stamp files, into DESTINATION unless a file of that name is already there, so that the sample data folder
# in the build tree keeps whatever the user saved into it across rebuilds.
file(MAKE_DIRECTORY "${DESTINATION}")
foreach(folder IN LISTS FOLDERS)
    file(GLOB found LIST_DIRECTORIES false "${folder}/*")
    list(FILTER found EXCLUDE REGEX "\\.stamp$")
    list(APPEND FILES ${found})
endforeach()
foreach(source IN LISTS FILES)
    get_filename_component(name "${source}" NAME)
    if(NOT EXISTS "${DESTINATION}/${name}")
        file(COPY "${source}" DESTINATION "${DESTINATION}")
    endif()
endforeach()
