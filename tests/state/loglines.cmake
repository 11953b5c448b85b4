quorvel_test(state_log_lines_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ChatLogLinesTest.cpp
    LIBS quorvel::state)
