// What the wallet shows the user before signing an agent's Solana transaction request: the fee
// payer, each instruction's program, and the SOL and token transfers decoded.
//
// The input is the request's parameter object, or else the transaction's bytes themselves (sent
// in "message" as Base58), so that the fuzzer works on transactions directly. Properties: a
// request is previewed or refused with the wallet's own error, never anything else; it is
// previewed exactly when the wallet would sign it; what is shown is the message that goes out
// (the signed transaction previews the same), with one entry per instruction.

#include "FuzzKeys.h"
#include "FuzzSupport.h"

#include "model/Errors.h"
#include "model/JsonValue.h"
#include "wallet/SolanaRequestPreview.h"
#include "wallet/SolanaWalletOperations.h"
#include "wallet/core/Base58.h"

#include <QString>

#include <optional>

using namespace quorvel;

namespace {

using Instruction = SolanaRequestPreview::Instruction;

bool sameInstruction(const Instruction& a, const Instruction& b)
{
    return a.kind == b.kind && a.program == b.program && a.dataSize == b.dataSize && a.from == b.from && a.to == b.to
        && a.owner == b.owner && a.mint == b.mint && a.amount == b.amount && a.decimals == b.decimals;
}

std::optional<SolanaRequestPreview> preview(const JsonObject& params, const solana::PublicKey& agentKey)
{
    try {
        return SolanaRequestPreview::read(params, agentKey);
    } catch (const AgentError&) {
        return std::nullopt;
    }
}

JsonObject paramsOf(const std::vector<std::uint8_t>& transaction)
{
    JsonObject params;
    params.insert(QStringLiteral("message"), JsonValue(QString::fromStdString(crypto::base58Encode(transaction))));
    return params;
}

void check(const JsonObject& params)
{
    const auto secretKey = fuzz::solanaSecretKey();
    solana::PublicKey agentKey{};
    std::copy(secretKey.begin() + 32, secretKey.end(), agentKey.begin());

    const std::optional<SolanaRequestPreview> shown = preview(params, agentKey);

    // What the wallet would sign for this request.
    std::optional<solana::Transaction> transaction;
    try {
        transaction = solana::parseTransaction(SolanaWalletOperations::agentTransactionBytes(params));
    } catch (const AgentError&) {
    }
    const bool signs = transaction && solana::signAsOnlySigner(*transaction, secretKey) == solana::SignStatus::ok;
    FUZZ_CHECK(shown.has_value() == signs, "a request is previewed but not signed, or signed but not previewed");
    if (!shown)
        return;

    FUZZ_CHECK(shown->feePayer() == agentKey, "the previewed fee payer is not the agent's account");
    const auto& message = shown->transaction().message;
    FUZZ_CHECK(shown->instructions().size() == message.instructions.size(), "an instruction is missing from the preview");
    for (std::size_t i = 0; i < message.instructions.size(); ++i) {
        const Instruction& instruction = shown->instructions()[i];
        FUZZ_CHECK(instruction.program == message.accountKeys[message.instructions[i].programIdIndex],
                   "an instruction is shown with another program");
        FUZZ_CHECK(instruction.dataSize == message.instructions[i].data.size(), "an instruction is shown with another size");
        FUZZ_CHECK(instruction.kind == Instruction::Kind::other
                       || !SolanaRequestPreview::programName(instruction.program).isEmpty(),
                   "a transfer is shown for a program the wallet does not know");
        FUZZ_CHECK(instruction.decimals.has_value() == (instruction.kind == Instruction::Kind::tokenTransferChecked),
                   "decimals are shown for an instruction that has none");
    }

    // The transaction that goes out shows the same.
    const std::optional<SolanaRequestPreview> sent = preview(paramsOf(solana::serializeTransaction(*transaction)), agentKey);
    FUZZ_CHECK(sent.has_value(), "the signed transaction is not previewed");
    FUZZ_CHECK(sent->transaction().message == message, "the signed transaction carries another message");
    FUZZ_CHECK(std::equal(sent->instructions().begin(), sent->instructions().end(), shown->instructions().begin(),
                          shown->instructions().end(), sameInstruction),
               "the signed transaction is previewed differently");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const JsonValue request = JsonValue::parse(QByteArrayView(data, qsizetype(size)));
        if (request.isObject()) {
            check(request.object());
            return 0;
        }
    } catch (const JsonParseError&) {
    }
    check(paramsOf(std::vector<std::uint8_t>(data, data + size)));
    return 0;
}
