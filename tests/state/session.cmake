quorvel_test(state_session_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/StateFixture.h ${CMAKE_CURRENT_LIST_DIR}/ListsTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/SessionTest.cpp
    LIBS quorvel::state quorvel::standin Qt6::Test TIMEOUT 240)
