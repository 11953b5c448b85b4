// Builds and signs legacy EVM transfers offline: the RLP signing payload, Keccak-256, a
// recoverable secp256k1 signature and the raw form, for 10,000 transfers per iteration.

#include "wallet/core/Abi.h"
#include "wallet/core/EvmTransaction.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

using namespace quorvel::evm;

constexpr int transfersPerBatch = 10000;

// The flag picks the transfer kind; both kinds share the key, the signing step and the size
// counter, so their figures can be compared.
void buildAndSign(benchmark::State& state, bool erc20)
{
    std::array<std::uint8_t, 32> key{};
    key.fill(0x46);
    const Address receiver = *parseAddress("0x3535353535353535353535353535353535353535");
    const Address token = *parseAddress("0xdAC17F958D2ee523a2206206994597C13D831ec7");
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (int i = 0; i < transfersPerBatch; ++i) {
            LegacyTransaction tx;
            // The nonce changes the encoded length as well as the content: RLP writes 0 to 127 in
            // one byte, 128 in two and 256 in three, so the reported size is an average.
            tx.nonce = i;
            tx.gasPrice = BigInt("20000000000");
            tx.chainId = 1;
            if (erc20) {
                // For a token transfer the receiver and amount travel in the call data while the
                // transaction itself goes to the token contract. Amounts run from 1000000 to
                // 1009999 in each batch.
                const AbiValue args[] = {receiver, BigInt(1000000) + i};
                tx.to = token;
                tx.gasLimit = 60000;
                tx.data = *abiEncodeCall("transfer(address,uint256)", args);
            } else {
                tx.to = receiver;
                tx.gasLimit = 21000;
                tx.value = BigInt("1000000000000000000") + i;
            }
            SignedLegacyTransaction signedTx;
            if (!signLegacyTransaction(signedTx, tx, key))
                state.SkipWithError("signing failed");
            const Bytes raw = signedTx.raw();
            bytes += raw.size();
            benchmark::DoNotOptimize(raw.data());
        }
    }
    // Counts transfers, not loop passes: 3 iterations give 30000 items, the same divisor that
    // turns the byte total into bytes per transfer.
    state.SetItemsProcessed(state.iterations() * transfersPerBatch);
    state.counters["raw_bytes_per_tx"] = double(bytes) / double(state.iterations() * transfersPerBatch);
}

void BM_SignNativeTransfers10k(benchmark::State& state)
{
    buildAndSign(state, false);
}

void BM_SignErc20Transfers10k(benchmark::State& state)
{
    buildAndSign(state, true);
}

} // namespace

BENCHMARK(BM_SignNativeTransfers10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SignErc20Transfers10k)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
