quorvel_test(state_core_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/StateFixture.h ${CMAKE_CURRENT_LIST_DIR}/StateCoreTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/SignInTest.cpp
    LIBS quorvel::state quorvel::standin TIMEOUT 180)
