# The agents' wallet requests from their chat cards against the local EVM node and the Solana runtime.
quorvel_test(state_agent_wallet_requests_test
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/AgentOpsFixture.h
        ${CMAKE_CURRENT_LIST_DIR}/WalletRequestFixture.h
        ${CMAKE_CURRENT_LIST_DIR}/AgentWalletRequestsTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/../wallet/evm/EvmTestNode.cpp
    LIBS quorvel::state quorvel::standin Qt6::Test Qt6::Network
    TIMEOUT 600)
