# Refresh, estimate and send of the wallet against the local EVM node and the Solana runtime.
quorvel_test(state_wallet_transfer_test
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/AgentOpsFixture.h
        ${CMAKE_CURRENT_LIST_DIR}/WalletTransferTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/../wallet/evm/EvmTestNode.cpp
    LIBS quorvel::state quorvel::standin Qt6::Test
    TIMEOUT 600)
