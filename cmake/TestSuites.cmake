# One ctest entry per Google Test suite of a program, for programs whose every
# process start is dear (under Wine, about a second): the suites are read from
# the sources at configure time (TEST, TEST_F, TEST_P, TYPED_TEST), and each
# entry runs its suite with a filter. A last entry, <target>.others, runs
# whatever no entry names, so a test the reading missed still runs. A failing
# entry's output names the failing test, as the program prints it.
function(velmora_suite_tests target workingDirectory)
    get_target_property(sources ${target} SOURCES)
    get_target_property(sourceDir ${target} SOURCE_DIR)
    set(suites)
    foreach(source IN LISTS sources)
        if(NOT source MATCHES "\\.cpp$")
            continue()
        endif()
        if(NOT IS_ABSOLUTE "${source}")
            set(source "${sourceDir}/${source}")
        endif()
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
        file(STRINGS "${source}" lines REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST)\\([A-Za-z0-9_]+,")
        foreach(line IN LISTS lines)
            string(REGEX REPLACE "^[A-Z_]+\\(([A-Za-z0-9_]+),.*$" "\\1" suite "${line}")
            list(APPEND suites ${suite})
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES suites)
    set(all)
    foreach(suite IN LISTS suites)
        # Plain and fixture tests, parameterised instances and typed tests.
        set(filter "${suite}.*:*/${suite}.*:${suite}/*")
        string(APPEND all ":${filter}")
        add_test(NAME ${target}.${suite} COMMAND ${target} --gtest_filter=${filter})
        set_tests_properties(${target}.${suite} PROPERTIES WORKING_DIRECTORY ${workingDirectory})
    endforeach()
    string(SUBSTRING "${all}" 1 -1 all)
    add_test(NAME ${target}.others COMMAND ${target} --gtest_filter=-${all})
    set_tests_properties(${target}.others PROPERTIES WORKING_DIRECTORY ${workingDirectory})
endfunction()
