# Included by ctest (a TEST_INCLUDE_FILES script of kodra_qt_test, configured per program): each case of
# a QtTest program built for Windows (each function, each row of a data-driven one) as a test of its own,
# so that a case that skips itself under wine shows in ctest as skipped, not as a passed program.
#
# The program lists its cases (QtTest's -datatags: "CLASS FUNCTION [TAG]" a line) into a file beside this
# script; that list is made again only when the program is newer. A case runs as the program does
# (wine-qtest.sh), given "FUNCTION" or "FUNCTION:TAG". Set by the configured script: KODRA_NAME,
# KODRA_PROGRAM, KODRA_COMMAND (the wrapper, wine, the program), KODRA_ENVIRONMENT, KODRA_LABELS,
# KODRA_TIMEOUT, KODRA_CASES (the list's file).
if(NOT EXISTS "${KODRA_CASES}" OR "${KODRA_PROGRAM}" IS_NEWER_THAN "${KODRA_CASES}")
    # The environment of the cases (the offscreen platform): the program makes its application first.
    # ctest's own is put back after, as every test inherits it.
    set(saved)
    foreach(entry IN LISTS KODRA_ENVIRONMENT)
        string(REGEX MATCH "^([^=]*)=(.*)$" _ "${entry}")
        set(variable "${CMAKE_MATCH_1}")
        if(DEFINED ENV{${variable}})
            list(APPEND saved "${variable}=$ENV{${variable}}")
        else()
            list(APPEND saved "${variable}")
        endif()
        set(ENV{${variable}} "${CMAKE_MATCH_2}")
    endforeach()
    # wine 8 hands a program's standard output to a pipe empty, and the processes wine starts for it (its
    # services, the desktop) keep a pipe of its open as long as they run: the list and the errors go to files.
    list(GET KODRA_COMMAND 1 wine)
    execute_process(COMMAND "${wine}" "${KODRA_PROGRAM}" -datatags OUTPUT_FILE "${KODRA_CASES}.new"
                    ERROR_FILE "${KODRA_CASES}.errors" RESULT_VARIABLE status)
    foreach(entry IN LISTS saved)
        if(entry MATCHES "^([^=]*)=(.*)$")
            set(ENV{${CMAKE_MATCH_1}} "${CMAKE_MATCH_2}")
        else()
            unset(ENV{${entry}})
        endif()
    endforeach()
    if(status EQUAL 0)
        file(RENAME "${KODRA_CASES}.new" "${KODRA_CASES}")
    else()
        file(REMOVE "${KODRA_CASES}.new" "${KODRA_CASES}")
    endif()
endif()

if(EXISTS "${KODRA_CASES}")
    file(STRINGS "${KODRA_CASES}" lines)
else()
    set(lines)
endif()
set(count 0)
foreach(line IN LISTS lines)
    string(REGEX REPLACE "\r$" "" line "${line}")
    if(NOT line MATCHES "^[^ ]+ ([^ ]+)( (.*))?$")
        continue()
    endif()
    set(case "${CMAKE_MATCH_1}")
    if(NOT "${CMAKE_MATCH_3}" STREQUAL "")
        string(APPEND case ":${CMAKE_MATCH_3}")
    endif()
    add_test("${KODRA_NAME}.${case}" ${KODRA_COMMAND} "${case}")
    set_tests_properties("${KODRA_NAME}.${case}" PROPERTIES ENVIRONMENT "${KODRA_ENVIRONMENT}" LABELS "${KODRA_LABELS}"
                         TIMEOUT "${KODRA_TIMEOUT}" SKIP_REGULAR_EXPRESSION "SKIP   : ")
    math(EXPR count "${count} + 1")
endforeach()
if(count EQUAL 0)
    # No list (the program didn't start): the program as one test, which then says why.
    add_test("${KODRA_NAME}" ${KODRA_COMMAND})
    set_tests_properties("${KODRA_NAME}" PROPERTIES ENVIRONMENT "${KODRA_ENVIRONMENT}" LABELS "${KODRA_LABELS}"
                         TIMEOUT "${KODRA_TIMEOUT}" SKIP_REGULAR_EXPRESSION "SKIP   : ")
endif()
