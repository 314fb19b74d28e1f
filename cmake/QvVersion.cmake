# The program's version is the one it reports itself (the About box, the skin card): the numbers compiled
# into foundation/QVVerInfo.cpp. The project and the package take them from there.
set(QV_VERSION_SOURCE ${CMAKE_CURRENT_LIST_DIR}/../foundation/QVVerInfo.cpp)
file(STRINGS ${QV_VERSION_SOURCE} QV_VERSION_LINES REGEX "^constexpr quint32 k(Major|Minor|Release|Build) = [0-9]+;")
foreach(part Major Minor Release Build)
    if(NOT QV_VERSION_LINES MATCHES "k${part} = ([0-9]+)")
        message(FATAL_ERROR "No k${part} in ${QV_VERSION_SOURCE}")
    endif()
    set(QV_VERSION_${part} ${CMAKE_MATCH_1})
endforeach()
# "4.9.2", as the program shows it; the build number apart.
set(QV_VERSION ${QV_VERSION_Major}.${QV_VERSION_Minor}.${QV_VERSION_Release})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QV_VERSION_SOURCE})
