quorvel_test(state_wallet_tasks_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/AgentOpsFixture.h ${CMAKE_CURRENT_LIST_DIR}/WalletTasksTest.cpp
    LIBS quorvel::state quorvel::standin TIMEOUT 300)
