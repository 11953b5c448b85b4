// Wallet core costs: keystore decryption against the bare scrypt it is built on, per-agent account
// derivation, Keccak-256 and one recoverable signature.
#include "wallet/core/Accounts.h"
#include "wallet/core/Bip39.h"
#include "wallet/core/Keccak.h"
#include "wallet/core/Keystore.h"
#include "wallet/core/MessageSigning.h"
#include "wallet/core/Secp256k1.h"

#include <openssl/evp.h>

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

using namespace quorvel;
using namespace quorvel::crypto;

namespace {

// Times wallet operations on fixed inputs, handing a result of each pass to DoNotOptimize so that
// the compiler cannot drop the work. Keystore decryption and bare scrypt use the same password, so
// their difference is roughly what decryption adds. The three account benchmarks derive at one
// index, so taking the two single derivations from the combined one leaves roughly the mnemonic
// and seed steps.
const char* kPassword = "correct horse battery staple";

SecureArray<64> testSeed()
{
    SecureArray<64> seed;
    // A failure ends the program, since the callers do not check the seed and would time
    // derivations from an unfilled one.
    if (!bip39Seed(seed, "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about", ""))
        std::abort();
    return seed;
}

} // namespace

// What a keystore decryption costs: scrypt (n 2048, r 6, p 1, dklen 32), MAC check, AES-128-CTR.
static void BM_KeystoreDecrypt(benchmark::State& state)
{
    const std::vector<std::uint8_t> entropy(16, 7);
    const Keystore keystore = Keystore::create(Uuid::random(), 1700000000, kPassword, entropy);
    for (auto _ : state) {
        auto plain = keystore.decryptEntropy(kPassword);
        benchmark::DoNotOptimize(plain.data());
    }
}
BENCHMARK(BM_KeystoreDecrypt)->Unit(benchmark::kMillisecond);

// The floor for the above: OpenSSL's scrypt alone with the same numbers.
static void BM_BareOpenSslScrypt(benchmark::State& state)
{
    std::array<std::uint8_t, 32> salt{};
    salt.fill(3);
    std::array<std::uint8_t, 32> key{};
    const std::string password = kPassword;
    for (auto _ : state) {
        // The 64 MiB argument is a ceiling, not an allocation: scrypt needs about 128 * n * r
        // bytes, here 128 * 2048 * 6 = 1.5 MiB. Above the ceiling the call fails; 1 means success.
        if (EVP_PBE_scrypt(password.data(), password.size(), salt.data(), salt.size(), 2048, 6, 1, 64ull << 20, key.data(),
                           key.size())
            != 1)
            state.SkipWithError("scrypt failed");
        benchmark::DoNotOptimize(key.data());
    }
}
BENCHMARK(BM_BareOpenSslScrypt)->Unit(benchmark::kMillisecond);

static void BM_EvmAccountFromSeed(benchmark::State& state)
{
    const auto seed = testSeed();
    EvmAccount account;
    for (auto _ : state) {
        if (!deriveEvmAccount(account, seed, 12345))
            state.SkipWithError("derivation failed");
        benchmark::DoNotOptimize(account.address.data());
    }
}
BENCHMARK(BM_EvmAccountFromSeed)->Unit(benchmark::kMicrosecond);

static void BM_SolanaAccountFromSeed(benchmark::State& state)
{
    const auto seed = testSeed();
    SolanaAccount account;
    for (auto _ : state) {
        if (!deriveSolanaAccount(account, seed, 12345))
            state.SkipWithError("derivation failed");
        benchmark::DoNotOptimize(account.publicKey.data());
    }
}
BENCHMARK(BM_SolanaAccountFromSeed)->Unit(benchmark::kMicrosecond);

// Everything a derivation at one index does from the stored entropy: mnemonic, BIP39 seed
// (PBKDF2, 2048 rounds), then both accounts.
static void BM_BothAccountsFromEntropy(benchmark::State& state)
{
    const std::vector<std::uint8_t> entropy(16, 9);
    for (auto _ : state) {
        // Fresh objects on each pass, so setting them up and tearing them down is timed too,
        // unlike in the two benchmarks above.
        SecureString mnemonic;
        SecureArray<64> seed;
        EvmAccount evm;
        SolanaAccount sol;
        // The order matters: the mnemonic feeds the seed and the seed feeds both accounts. The
        // chain stops at the first step that fails.
        if (!bip39MnemonicFromEntropy(mnemonic, entropy) || !bip39Seed(seed, mnemonic, "") || !deriveEvmAccount(evm, seed, 12345)
            || !deriveSolanaAccount(sol, seed, 12345))
            state.SkipWithError("derivation failed");
        benchmark::DoNotOptimize(sol.publicKey.data());
    }
}
BENCHMARK(BM_BothAccountsFromEntropy)->Unit(benchmark::kMillisecond);

static void BM_Keccak256_1KiB(benchmark::State& state)
{
    // Keccak-256 takes 136 bytes per block, so 1024 bytes are 7 full blocks and 72 bytes that
    // padding completes: 8 permutations per hash.
    const std::vector<std::uint8_t> data(1024, 0x5a);
    for (auto _ : state) {
        auto hash = keccak256(data);
        benchmark::DoNotOptimize(hash.data());
    }
    // The factor must match the size of the data, or the reported throughput is wrong.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 1024);
}
BENCHMARK(BM_Keccak256_1KiB);

static void BM_RecoverableSignature(benchmark::State& state)
{
    std::array<std::uint8_t, 32> key{};
    // The fill must give a valid secp256k1 private key, at least 1 and below the curve order: 0x46
    // repeated does, 0xff repeated would not.
    key.fill(0x46);
    const auto hash = keccak256("benchmark message");
    std::array<std::uint8_t, 65> signature{};
    for (auto _ : state) {
        if (!evmSignHash(signature, hash, key))
            state.SkipWithError("signing failed");
        benchmark::DoNotOptimize(signature.data());
    }
}
BENCHMARK(BM_RecoverableSignature)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
