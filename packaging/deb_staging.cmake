# Run by CPack once the files of the package are staged: strips the programs and libraries as Debian's own
# packages are stripped, and adds the packages that provide the libraries they link to the dependencies.
# CPack reads it into the scope in which its Debian generator then runs, so that what it sets reaches the package.

# The archives take their dates from SOURCE_DATE_EPOCH, which CPack reads as it writes them.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} ${CPACK_RECASTER_RELEASE_TIME})
endif()

file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
set(programs)
set(libraries)
foreach(file IN LISTS staged)
    file(READ ${file} magic LIMIT 4 HEX)
    if(NOT magic STREQUAL "7f454c46")
        continue()
    endif()
    if(file MATCHES "\\.so$")
        list(APPEND libraries ${file})
    else()
        list(APPEND programs ${file})
    endif()
endforeach()

find_program(STRIP strip REQUIRED)
set(debian_strip --remove-section=.comment --remove-section=.note)
foreach(file IN LISTS programs)
    execute_process(COMMAND ${STRIP} ${debian_strip} ${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
foreach(file IN LISTS libraries)
    execute_process(COMMAND ${STRIP} ${debian_strip} --strip-unneeded ${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# dpkg-shlibdeps wants a source package around it, and a DEBIAN folder to find the root that $ORIGIN is relative to.
set(work ${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps)
file(REMOVE_RECURSE ${work})
file(WRITE ${work}/debian/control "")
file(MAKE_DIRECTORY ${CPACK_TEMPORARY_DIRECTORY}/DEBIAN)
set(private)
foreach(file IN LISTS libraries)
    get_filename_component(folder ${file} DIRECTORY)
    list(APPEND private -l${folder})
endforeach()
list(REMOVE_DUPLICATES private)
find_program(SHLIBDEPS dpkg-shlibdeps REQUIRED)
# It warns that the private libraries, which have no version in their names, belong to no package.
execute_process(COMMAND ${SHLIBDEPS} ${private} --ignore-missing-info -O ${programs} ${libraries}
    WORKING_DIRECTORY ${work} RESULT_VARIABLE status OUTPUT_VARIABLE found ERROR_VARIABLE warnings
    OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-shlibdeps failed:\n${warnings}")
endif()
file(REMOVE_RECURSE ${work} ${CPACK_TEMPORARY_DIRECTORY}/DEBIAN)
string(REGEX REPLACE "^shlibs:Depends=" "" found "${found}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}, ${found}")
