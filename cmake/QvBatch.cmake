# qv_batch_sources(OUT NAME BASE file...): batch files for the given sources, BATCH of them to a unit in
# name order, each batch one translation unit that includes its members. Most of a unit's compile time
# goes to the toolkit's headers (and the test framework's), which a batch parses once. The batch files
# name their members relative to BASE (a folder on the include path), so that the compiler cache shares
# them between checkouts. The files of one batch share one unit: names a file keeps to itself (its
# static helpers, its anonymous namespace) must differ from those of the other files batched with it.
function(qv_batch_sources out name base batch)
    set(files ${ARGN})
    list(SORT files)
    set(batches "")
    set(content "")
    set(count 0)
    list(LENGTH files total)
    foreach(file IN LISTS files)
        file(RELATIVE_PATH relative ${base} ${file})
        string(APPEND content "#include \"${relative}\"\n")
        math(EXPR count "${count} + 1")
        math(EXPR left "${total} - ${count}")
        math(EXPR place "${count} % ${batch}")
        if(place EQUAL 0 OR left EQUAL 0)
            list(LENGTH batches number)
            set(unit ${CMAKE_CURRENT_BINARY_DIR}/batches/${name}_${number}.cpp)
            file(CONFIGURE OUTPUT ${unit} CONTENT "${content}" @ONLY)
            list(APPEND batches ${unit})
            set(content "")
        endif()
    endforeach()
    set(${out} ${batches} PARENT_SCOPE)
endfunction()
