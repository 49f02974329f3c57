# kodra_windows_resources(TARGET DESCRIPTION): on Windows, the program TARGET carries the wizard's icon,
# version information (DESCRIPTION is its file description) and the programs' manifest
# (data/windows/program.rc.in, program.manifest.in), compiled by the resource compiler (mingw-w64's
# windres) into the program. Elsewhere it does nothing.
function(kodra_windows_resources target description)
    if(NOT WIN32)
        return()
    endif()
    set(KODRA_RC_NAME ${target})
    set(KODRA_RC_DESCRIPTION "${description}")
    set(KODRA_RC_ICON ${KODRA_WINDOWS_ICON})
    set(folder ${CMAKE_BINARY_DIR}/data/windows)
    set(KODRA_RC_MANIFEST ${folder}/${target}.manifest)
    configure_file(${PROJECT_SOURCE_DIR}/data/windows/program.manifest.in ${KODRA_RC_MANIFEST} @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/data/windows/program.rc.in ${folder}/${target}.rc @ONLY)
    target_sources(${target} PRIVATE ${folder}/${target}.rc)
    # The resource compiler's dependency scan doesn't see the files the script names, and the icon is made
    # by the build (data/).
    set_source_files_properties(${folder}/${target}.rc PROPERTIES OBJECT_DEPENDS
                                "${KODRA_WINDOWS_ICON};${KODRA_RC_MANIFEST}")
    add_dependencies(${target} kodra_data)
endfunction()
