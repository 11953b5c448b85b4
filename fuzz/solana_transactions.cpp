// Solana wire formats: compact-u16 lengths, legacy and version-0 messages, and signed
// transactions, read strictly and written back; signing as the only signer.
//
// Properties: what the readers accept writes back to exactly the input; a transaction that reads
// carries as many signatures as its message requires; a transaction signed as the only signer
// reads back, needs exactly one signature, is paid for by the signing key and verifies.

#include "FuzzKeys.h"
#include "FuzzSupport.h"

#include "wallet/core/CompactU16.h"
#include "wallet/core/Ed25519.h"
#include "wallet/core/SolanaMessage.h"
#include "wallet/core/SolanaTransaction.h"

#include <algorithm>
#include <optional>
#include <vector>

using namespace quorvel;
using namespace quorvel::solana;

namespace {

using ByteVector = std::vector<std::uint8_t>;

void checkCompactU16(std::span<const std::uint8_t> input)
{
    std::size_t offset = 0;
    std::uint16_t value = 0;
    if (!readCompactU16(value, input, offset)) {
        FUZZ_CHECK(offset == 0 && value == 0, "a refused compact-u16 moved the offset or left a value");
        return;
    }
    ByteVector again;
    appendCompactU16(again, value);
    FUZZ_CHECK(again.size() == offset && std::equal(again.begin(), again.end(), input.begin()),
               "a compact-u16 does not write back to its input");
}

void checkMessage(std::span<const std::uint8_t> input)
{
    const std::optional<Message> message = parseMessage(input);
    if (!message)
        return;
    FUZZ_CHECK(serializeMessage(*message) == ByteVector(input.begin(), input.end()),
               "a message does not write back to its input");
}

void checkTransaction(std::span<const std::uint8_t> input)
{
    std::optional<Transaction> transaction = parseTransaction(input);
    if (!transaction)
        return;
    FUZZ_CHECK(serializeTransaction(*transaction) == ByteVector(input.begin(), input.end()),
               "a transaction does not write back to its input");
    FUZZ_CHECK(transaction->signatures.size() == transaction->message.header.numRequiredSignatures,
               "a transaction reads with another number of signatures than its message requires");

    const auto secretKey = fuzz::solanaSecretKey();
    const SignStatus status = signAsOnlySigner(*transaction, secretKey);
    if (status != SignStatus::ok)
        return;
    const ByteVector wire = serializeTransaction(*transaction);
    const std::optional<Transaction> signedTransaction = parseTransaction(wire);
    FUZZ_CHECK(signedTransaction.has_value(), "a transaction signed as the only signer does not read back");
    FUZZ_CHECK(signedTransaction->message.header.numRequiredSignatures == 1 && signedTransaction->signatures.size() == 1,
               "a transaction signed as the only signer needs more than one signature");
    FUZZ_CHECK(!signedTransaction->message.accountKeys.empty()
                   && std::equal(secretKey.begin() + 32, secretKey.end(), signedTransaction->message.accountKeys[0].begin()),
               "a transaction was signed by a key that is not its fee payer");
    const ByteVector messageBytes = serializeMessage(signedTransaction->message);
    FUZZ_CHECK(crypto::ed25519Verify(signedTransaction->signatures[0],
                                     std::span<const std::uint8_t, 32>(secretKey.data() + 32, 32), messageBytes),
               "the only signature does not verify");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> input(data, size);
    checkCompactU16(input);
    checkMessage(input);
    checkTransaction(input);
    return 0;
}
