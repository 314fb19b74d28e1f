# The Debian package: `cmake --build build --target package` makes qorvane_<version>_<arch>.deb, the program
# under /usr/lib/qorvane with the launcher /usr/bin/qorvane and the desktop's files under /usr/share. The
# desktop's menu, icon, MIME and manual-page caches are brought up to date by the triggers their own
# packages declare on those folders: the package has no scripts of its own, and removing it leaves the
# users' preference folders alone.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qorvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Qorvane)
set(CPACK_PACKAGE_CONTACT "Qorvane developers <qorvane@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "media player for video, audio, discs and internet radio")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Qorvane plays video and audio files, DVD and Blu-ray folders and images,\n"
    "internet radio and online-video links. It has a skinnable window, a playlist\n"
    "with its own format, commands bound to keys, mouse areas and global hot keys,\n"
    "per-file memory of settings, history, a settings dialog and tool windows.\n"
    "Decoding and drawing come from libmpv.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# Installs a file compressed with gzip, without a time stamp (two builds of one tree give the same file), as
# manual pages and a package's change log are kept; as it is where there is no gzip.
find_program(QV_GZIP gzip)
function(qv_install_compressed file destination)
    get_filename_component(name ${file} NAME)
    if(NOT QV_GZIP)
        install(FILES ${file} DESTINATION ${destination})
        return()
    endif()
    set(compressed ${CMAKE_CURRENT_BINARY_DIR}/compressed/${name}.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${QV_GZIP} -9 -n -c ${file} > ${compressed}
        DEPENDS ${file})
    add_custom_target(qv_compressed_${name} ALL DEPENDS ${compressed})
    install(FILES ${compressed} DESTINATION ${destination})
endfunction()

# The package's own documents: its copyright and its change log, dated by the last change of the version.
set(QV_PACKAGE_DOCS ${CMAKE_BINARY_DIR}/package)
execute_process(COMMAND git log -1 --format=%aD -- ${QV_VERSION_SOURCE}
                WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE QV_VERSION_DATE
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT QV_VERSION_DATE)
    file(TIMESTAMP ${QV_VERSION_SOURCE} QV_VERSION_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
endif()
string(REGEX MATCH "[0-9][0-9][0-9][0-9]" QV_VERSION_YEAR "${QV_VERSION_DATE}")
configure_file(${CMAKE_SOURCE_DIR}/resources/package/copyright.in ${QV_PACKAGE_DOCS}/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/resources/package/changelog.in ${QV_PACKAGE_DOCS}/changelog @ONLY)
install(FILES ${QV_PACKAGE_DOCS}/copyright DESTINATION share/doc/qorvane)
qv_install_compressed(${QV_PACKAGE_DOCS}/changelog share/doc/qorvane)

# The dependencies. dpkg-shlibdeps names the packages of the libraries the program and its renderer module
# link; cpack runs it on the built files through CPackLinkedLibraries.cmake. (CPack's own run of it would
# also give the package ldconfig scripts, taking the module beside the program for a library of the
# system's search path.) The libraries the program opens by name only when it needs them, libcurl (the
# first web request) and libmediainfo (the first request for media information), are not linked: their
# packages are looked up here.
function(qv_package_of_library out library)
    file(REAL_PATH "${library}" file)
    execute_process(COMMAND dpkg-query -S "${file}" OUTPUT_VARIABLE owner RESULT_VARIABLE failed ERROR_QUIET)
    if(failed OR NOT owner MATCHES "^([^:, ]+)")
        message(WARNING "No package holds ${file}: the Debian package will not depend on it")
        set(${out} "" PARENT_SCOPE)
        return()
    endif()
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

find_program(QV_DPKG_QUERY dpkg-query)
if(QV_DPKG_QUERY)
    list(GET MEDIAINFO_LINK_LIBRARIES 0 mediainfo_file)
    set(opened)
    foreach(library IN ITEMS "${QV_CURL_FILE}" "${mediainfo_file}")
        qv_package_of_library(package "${library}")
        list(APPEND opened ${package})
    endforeach()
    list(JOIN opened ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
endif()
file(MAKE_DIRECTORY ${QV_PACKAGE_DOCS}/shlibdeps/debian)
file(TOUCH ${QV_PACKAGE_DOCS}/shlibdeps/debian/control)
set(linked_libraries [[
# The packages of the libraries the program and its renderer module link, added to the Debian package's
# dependencies when cpack makes it (written by cmake/QvPackage.cmake).
if(CPACK_GENERATOR STREQUAL "DEB")
    execute_process(COMMAND dpkg-shlibdeps -O "$<TARGET_FILE:qorvane-player>" "$<TARGET_FILE:qorvane>"
                            "$<TARGET_FILE:WZRenderer>"
                    WORKING_DIRECTORY "@QV_PACKAGE_DOCS@/shlibdeps"
                    OUTPUT_VARIABLE linked RESULT_VARIABLE failed)
    if(failed OR NOT linked MATCHES "shlibs:Depends=([^\n]+)")
        message(FATAL_ERROR "dpkg-shlibdeps found no dependencies: ${linked}")
    endif()
    string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS ${CPACK_DEBIAN_PACKAGE_DEPENDS} "${CMAKE_MATCH_1}")
endif()
]])
string(CONFIGURE "${linked_libraries}" linked_libraries @ONLY)
file(GENERATE OUTPUT ${QV_PACKAGE_DOCS}/CPackLinkedLibraries.cmake CONTENT "${linked_libraries}")
set(CPACK_PROJECT_CONFIG_FILE ${QV_PACKAGE_DOCS}/CPackLinkedLibraries.cmake)

include(CPack)
