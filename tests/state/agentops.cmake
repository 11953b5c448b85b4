quorvel_test(state_agent_ops_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/AgentOpsFixture.h ${CMAKE_CURRENT_LIST_DIR}/AgentOpsTest.cpp
    LIBS quorvel::state quorvel::standin PkgConfig::LIBZIP TIMEOUT 180)
quorvel_test(state_agent_runs_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/AgentOpsFixture.h ${CMAKE_CURRENT_LIST_DIR}/AgentRunsTest.cpp
    LIBS quorvel::state quorvel::standin PkgConfig::LIBZIP TIMEOUT 300)
