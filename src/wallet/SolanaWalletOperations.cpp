/*
 * Turns wallet requests into node calls, instruction lists and signed bytes. A native or token
 * transfer is first built as unsigned instructions without a blockhash, then priced by compiling a
 * trial message, and later compiled again with a fresh blockhash, signed and submitted. Agent
 * transactions skip the building: their bytes are decoded, parsed, signed and sent. The class
 * keeps no state, so what one stage learns reaches the next through its arguments, and both
 * sending paths share one signing helper.
 */
#include "wallet/SolanaWalletOperations.h"

#include "model/Errors.h"
#include "wallet/JsonRpcError.h"
#include "wallet/SolanaTransferRules.h"
#include "wallet/core/Base58.h"
#include "wallet/core/SolanaInstructions.h"
#include "wallet/core/SolanaMessage.h"
#include "wallet/core/SolanaPda.h"
#include "wallet/core/SolanaTransaction.h"

#include <algorithm>
#include <limits>

namespace quorvel {

namespace {

// A signed transaction is at most 1232 bytes; its Base58 text is well below this.
constexpr std::size_t maxAgentTransactionText = 8192;

// The range is checked before the conversion, so an oversized amount is refused and not altered:
// 18446744073709551615 passes, one more gives nothing.
std::optional<std::uint64_t> toUInt64(const BigUInt& value)
{
    if (value < 0 || value > std::numeric_limits<std::uint64_t>::max())
        return std::nullopt;
    return value.convert_to<std::uint64_t>();
}

bool isTokenProgram(const solana::PublicKey& program)
{
    return program == solana::programs::token || program == solana::programs::token2022;
}

// Signs the transaction in place and serializes it after the signing status is ok, so a failed
// signing yields no bytes to send.
std::vector<std::uint8_t> signedWire(solana::Transaction& transaction, std::span<const std::uint8_t> secretKey)
{
    const solana::SignStatus status = solana::signAsOnlySigner(transaction, secretKey);
    if (status != solana::SignStatus::ok)
        throw AgentError::executionError(QString::fromLatin1(solana::signStatusText(status)));
    return solana::serializeTransaction(transaction);
}

} // namespace

QCoro::Task<std::optional<BigUInt>> SolanaWalletOperations::readBalance(const SolanaRpcClient& client, solana::PublicKey owner,
                                                                        std::optional<solana::PublicKey> mint)
{
    try {
        if (!mint)
            co_return BigUInt(co_await client.getBalance(owner));
        // An owner without accounts of the mint gets a total of 0, which is a known balance,
        // unlike the empty result of a failed call.
        const auto accounts = co_await client.getTokenAccountsByOwner(owner, *mint);
        BigUInt total = 0;
        for (const auto& account : accounts) {
            // Stricter than parsedAmount, which counts unreadable text as 0: here one unreadable
            // amount discards the whole sum, since a partial total would pass for the real
            // balance.
            const auto amount = bigUIntFromDecimal(account.amountText.toStdString());
            if (!amount)
                co_return std::nullopt;
            total += *amount;
        }
        co_return total;
    } catch (const JsonRpcError&) {
        co_return std::nullopt;
    }
}

QCoro::Task<SolanaTransfer> SolanaWalletOperations::buildTransfer(const SolanaRpcClient& client, solana::PublicKey sender,
                                                                  solana::PublicKey receiver,
                                                                  std::optional<solana::PublicKey> mint, BigUInt amount)
{
    SolanaTransfer transfer;
    transfer.sender = sender;
    if (!mint) {
        // More lamports than a 64-bit count are more than any account holds.
        const auto lamports = toUInt64(amount);
        if (!lamports)
            throw AgentError::insufficientBalance();
        transfer.instructions.push_back(solana::systemTransfer(sender, receiver, *lamports));
        co_return transfer;
    }

    const auto senderAccounts = co_await client.getTokenAccountsByOwner(sender, *mint);
    // The first account's program decides the instruction form and the associated address below.
    // An empty list means the sender has nothing of this mint to give.
    const auto tokenProgram = solana_rules::tokenProgramOf(senderAccounts);
    if (!tokenProgram)
        throw AgentError::insufficientBalance();

    solana::PublicKey destination{};
    const auto receiverInfo = co_await client.getAccountInfo(receiver);
    if (receiverInfo && isTokenProgram(receiverInfo->owner)) {
        destination = receiver;
    } else if (receiverInfo && receiverInfo->owner != solana::programs::system) {
        // A receiver that does not exist yet or belongs to the System program is treated as a
        // wallet address and goes on to the next branch.
        throw AgentError::executionError(QStringLiteral("Invalid Address"));
    } else {
        const auto receiverAccounts = co_await client.getTokenAccountsByOwner(receiver, *mint);
        if (!receiverAccounts.empty()) {
            destination = receiverAccounts.front().address;
        } else {
            // The program is one of the inputs of the derived address, so another token program
            // would give a different account for the same receiver and mint.
            const auto associated = solana::associatedTokenAddress(receiver, *mint, *tokenProgram);
            if (!associated)
                throw AgentError::executionError(QStringLiteral("Invalid Associated Token"));
            destination = *associated;
            // Instructions run in order, so the creation must come before the token transfers that
            // pay into the new account. The sender funds it.
            transfer.instructions.push_back(
                solana::createAssociatedTokenAccount(sender, destination, receiver, *mint, *tokenProgram));
        }
    }

    // Refuse before anything is signed when the accounts cannot cover the amount, rather than
    // moving what they hold and reporting success.
    const auto draws = solana_rules::drawFromAccounts(senderAccounts, amount);
    if (!draws)
        throw AgentError::insufficientBalance();
    for (const auto& draw : *draws) {
        // Token instructions carry 64-bit amounts. The total may be larger than that, as long as
        // each draw fits.
        const auto chunk = toUInt64(draw.amount);
        if (!chunk)
            throw JsonRpcError::badReply(WalletChainType::solana,
                                         QStringLiteral("a token account holds more than a token amount can"));
        // Token-2022 transfers use the checked form, which also names the mint and its decimals.
        // The decimals travel as one byte, hence the range 0 to 255 before the cast.
        if (*tokenProgram == solana::programs::token2022) {
            const auto decimals = draw.source.decimals;
            if (!decimals || *decimals < 0 || *decimals > 255)
                throw JsonRpcError::badReply(WalletChainType::solana,
                                             QStringLiteral("a token account was listed without its decimals"));
            transfer.instructions.push_back(solana::tokenTransferChecked(*tokenProgram, draw.source.address, *mint, destination,
                                                                         sender, *chunk, static_cast<std::uint8_t>(*decimals)));
        } else {
            transfer.instructions.push_back(solana::tokenTransfer(draw.source.address, destination, sender, *chunk));
        }
    }
    // The result holds no blockhash, so it can wait for the user's choice of fee without going
    // stale.
    co_return transfer;
}

QCoro::Task<std::array<std::vector<BigUInt>, 3>>
SolanaWalletOperations::estimateFees(const SolanaRpcClient& client, SolanaTransfer transfer, solana::PublicKey receiver,
                                     bool checkRentMinimum, BigUInt amount, int decimals, QString symbol, QLocale locale)
{
    // The node prices a complete message, so the trial message needs a recent blockhash too. It
    // carries no compute-budget instructions, and its fee serves as the base of all three levels.
    const solana::PublicKey blockhash = co_await client.getLatestBlockhash();
    const auto message
        = solana::serializeMessage(solana::compileLegacyMessage(transfer.sender, transfer.instructions, blockhash));

    if (checkRentMinimum) {
        const std::uint64_t balance = co_await client.getBalance(receiver);
        // The argument 0 asks for the minimum of an account without data. A receiver that already
        // has lamports gets a minimum of 0, so the comparison below passes for it without a
        // further call.
        const std::uint64_t minimum = balance == 0 ? co_await client.getMinimumBalanceForRentExemption(0) : 0;
        if (amount < minimum)
            throw AgentError::executionError(solana_rules::rentMinimumText(minimum, decimals, symbol, locale));
    }

    // The account creation is recognized by its program id, so the rent is counted just when
    // buildTransfer added that instruction.
    const bool createsAccount
        = std::any_of(transfer.instructions.begin(), transfer.instructions.end(), [](const solana::Instruction& instruction) {
              return instruction.programId == solana::programs::associatedToken;
          });
    const std::uint64_t rent
        = createsAccount ? co_await client.getMinimumBalanceForRentExemption(solana_rules::tokenAccountSize) : 0;
    const auto fee = co_await client.getFeeForMessage(message);
    // The base joins rent and network fee: a rent of 2000000 and a fee of 5000 give 2005000. A
    // null answer from the node counts as the default fee.
    const BigUInt base = BigUInt(rent) + BigUInt(fee.value_or(solana_rules::defaultBaseFee));
    co_return solana_rules::feeLevels(base);
}

QCoro::Task<QString> SolanaWalletOperations::sendTransfer(const SolanaRpcClient& client, SolanaTransfer transfer,
                                                          std::vector<BigUInt> feeValues, crypto::SecureBytes secretKey)
{
    // The three positions are those feeLevels writes. The base fee at index 0 is an estimate for
    // display and is not read here.
    if (feeValues.size() < 3)
        throw AgentError::executionError(QStringLiteral("Invalid fee"));
    const BigUInt& price = feeValues[1];
    const BigUInt& limit = feeValues[2];
    // The slow level has 0 for both values and adds nothing. The standard level has 10000 * 200000
    // = 2000000000 micro-lamports, a priority fee of 2000 lamports.
    if (price * limit > 0) {
        const auto unitPrice = toUInt64(price);
        const auto unitLimit = toUInt64(limit);
        // The price is a 64-bit field and the limit a 32-bit one, so the limit needs the second
        // bound before it is narrowed.
        if (!unitPrice || !unitLimit || *unitLimit > std::numeric_limits<std::uint32_t>::max())
            throw AgentError::executionError(QStringLiteral("Invalid fee"));
        transfer.instructions.push_back(solana::setComputeUnitPrice(*unitPrice));
        transfer.instructions.push_back(solana::setComputeUnitLimit(static_cast<std::uint32_t>(*unitLimit)));
    }

    // Fetched anew right before signing, because a blockhash is accepted for a short time and the
    // one used for the estimate may have expired. The compute-budget instructions must be in place
    // by now, as the signature covers the compiled message.
    const solana::PublicKey blockhash = co_await client.getLatestBlockhash();
    solana::Transaction transaction;
    transaction.message = solana::compileLegacyMessage(transfer.sender, transfer.instructions, blockhash);
    const auto wire = signedWire(transaction, secretKey);
    co_return co_await client.sendTransaction(wire);
}

std::vector<std::uint8_t> SolanaWalletOperations::agentTransactionBytes(const JsonObject& params)
{
    const JsonValue* message = params.find(u"message");
    if (!message || !message->isString())
        throw AgentError::executionError(QStringLiteral("Invalid Tx"));
    // White space around the text is dropped before decoding, so a pasted line break does not
    // spoil it.
    const std::string text = message->toString().trimmed().toStdString();
    std::vector<std::uint8_t> bytes;
    if (!crypto::base58Decode(bytes, text, maxAgentTransactionText))
        throw AgentError::executionError(QStringLiteral("Invalid Tx"));
    return bytes;
}

QCoro::Task<QString> SolanaWalletOperations::signAndSendAgentTransaction(const SolanaRpcClient& client, JsonObject params,
                                                                         crypto::SecureBytes secretKey)
{
    // Decoding and parsing come before any signing or network call, so a malformed request ends
    // here.
    const auto bytes = agentTransactionBytes(params);
    auto transaction = solana::parseTransaction(bytes);
    if (!transaction)
        throw AgentError::executionError(QStringLiteral("Invalid transaction"));
    // The agent's own blockhash stays in the message; replacing it would change what the agent
    // asked to have signed.
    const auto wire = signedWire(*transaction, secretKey);
    co_return co_await client.sendTransaction(wire);
}

} // namespace quorvel
