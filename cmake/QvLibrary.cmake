include(${CMAKE_CURRENT_LIST_DIR}/QvBatch.cmake)

# Each folder's files are compiled QV_LIBRARY_BATCH at a time (see QvBatch.cmake), a folder's batches apart
# from the other folders' so that a new file moves only its own folder's batches. 1 compiles each file alone.
set(QV_LIBRARY_BATCH 8 CACHE STRING "Library files per compiled unit")

# qv_add_library(NAME DIRS dir... LINKS lib... [BATCHED])
# One static library made of every .cpp/.h in the given subsystem folders; BATCHED compiles its files in
# batches. New units are picked up by re-running cmake (CONFIGURE_DEPENDS).
function(qv_add_library name)
    cmake_parse_arguments(ARG "BATCHED" "" "DIRS;LINKS" ${ARGN})
    set(sources)
    foreach(dir IN LISTS ARG_DIRS)
        file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
        if(ARG_BATCHED AND QV_LIBRARY_BATCH GREATER 1)
            qv_batch_sources(found ${name}_${dir} ${CMAKE_SOURCE_DIR} ${QV_LIBRARY_BATCH} ${found})
        endif()
        file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.h)
        list(APPEND sources ${found} ${headers})
    endforeach()
    if(NOT sources)
        set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
    if(ARG_BATCHED AND QV_LIBRARY_BATCH GREATER 1 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # A file's types in its anonymous namespace are not shared with other units, though the file is
        # included by its batch.
        target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    endif()
endfunction()
