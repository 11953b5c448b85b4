quorvel_test(state_wallet_numbers_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/WalletNumbersTest.cpp
    LIBS quorvel::state)
