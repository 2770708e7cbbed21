# Writes one CTest entry per GoogleTest suite of TEST_EXE into OUT (read by CTest through
# the directory's TEST_INCLUDE_FILES). A suite's tests share one process: starting the
# sanitizer build's test program costs more than most tests do, and a suite's leak check
# at exit still covers every one of its tests. `ctest -R Suite` runs one suite;
# `blendrix_tests --gtest_filter=Suite.Name` one test.
#
# Inputs: TEST_EXE, OUT, ENVIRONMENT (a ;-list); optional LEAKS_OFF (suites whose process
# runs without the leak checker) and SPLIT (suites whose every test is an entry of its
# own), each with the reason in CMakeLists.txt.
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${TEST_EXE}" --gtest_list_tests
    OUTPUT_VARIABLE listing RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${TEST_EXE} --gtest_list_tests failed (${rc}):\n${listing}")
endif()

set(script "")
function(add_entry name filter)
    set(env "${ENVIRONMENT}")
    if(suite IN_LIST LEAKS_OFF)
        list(APPEND env "ASAN_OPTIONS=abort_on_error=1:detect_leaks=0")
    endif()
    string(APPEND script
        "add_test([=[${name}]=] [=[${TEST_EXE}]=] [=[--gtest_filter=${filter}]=])\n"
        "set_tests_properties([=[${name}]=] PROPERTIES ENVIRONMENT [=[${env}]=])\n")
    set(script "${script}" PARENT_SCOPE)
endfunction()

string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
    # A suite's line starts in the first column and ends with a dot (then maybe a
    # "# TypeParam" note); its tests follow, indented, each maybe with a "# GetParam" note.
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
        set(suite "${CMAKE_MATCH_1}")
        if(NOT suite IN_LIST SPLIT)
            add_entry("${suite}" "${suite}.*")
        endif()
    elseif(line MATCHES "^  ([^ ]+)" AND suite IN_LIST SPLIT)
        add_entry("${suite}.${CMAKE_MATCH_1}" "${suite}.${CMAKE_MATCH_1}")
    endif()
endforeach()
file(WRITE "${OUT}" "${script}")
