# EVM transaction building and signing.
quorvel_benchmark(evm_transactions_bench SOURCES EvmTransactionBench.cpp LIBS quorvel::wallet_core)
