quorvel_test(state_runtime_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/StateFixture.h ${CMAKE_CURRENT_LIST_DIR}/RuntimeTest.cpp
    LIBS quorvel::state quorvel::standin TIMEOUT 180)
