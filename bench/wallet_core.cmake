# Wallet core: keystore decryption against bare scrypt, account derivation, Keccak-256, signing.
quorvel_benchmark(wallet_core_bench SOURCES wallet_core_bench.cpp LIBS quorvel::wallet_core OpenSSL::Crypto)
