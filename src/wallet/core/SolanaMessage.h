#pragma once
// Solana messages: compiling instructions into a legacy message (with the runtime's account
// ordering), the wire form of legacy and version-0 messages, and a strict reader for both.

#include "wallet/core/SolanaTypes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quorvel::solana {

struct MessageHeader {
    std::uint8_t numRequiredSignatures = 0;
    std::uint8_t numReadonlySignedAccounts = 0;
    std::uint8_t numReadonlyUnsignedAccounts = 0;

    bool operator==(const MessageHeader&) const = default;
};

// An instruction as the message carries it: indexes into the message's accounts.
struct CompiledInstruction {
    std::uint8_t programIdIndex = 0;
    std::vector<std::uint8_t> accountIndexes;
    std::vector<std::uint8_t> data;

    bool operator==(const CompiledInstruction&) const = default;
};

// A version-0 reference to accounts held in an address lookup table; kept as read.
struct AddressTableLookup {
    PublicKey accountKey{};
    std::vector<std::uint8_t> writableIndexes;
    std::vector<std::uint8_t> readonlyIndexes;

    bool operator==(const AddressTableLookup&) const = default;
};

struct Message {
    // Absent for a legacy message; 0 for a version-0 message.
    std::optional<std::uint8_t> version;
    MessageHeader header;
    std::vector<PublicKey> accountKeys;
    PublicKey recentBlockhash{};
    std::vector<CompiledInstruction> instructions;
    // Only version-0 messages carry lookups.
    std::vector<AddressTableLookup> addressTableLookups;

    bool operator==(const Message&) const = default;
};

// Compiles `instructions` into a legacy message paid for (and first signed) by `payer`.
// Accounts are de-duplicated (a key's signer and writable flags are the union of every use) and
// ordered as the runtime's SDK orders them: the payer first, then writable signers, read-only
// signers, writable non-signers and read-only non-signers, each group ascending by key bytes.
// Program ids join as read-only non-signers unless used otherwise. Throws std::length_error when
// more than 256 distinct accounts are involved.
[[nodiscard]] Message compileLegacyMessage(const PublicKey& payer, std::span<const Instruction> instructions,
                                           const PublicKey& recentBlockhash);

// Wire form of `message` (the bytes that are signed). Throws std::length_error when a list is
// longer than a compact-u16 can say, and std::invalid_argument for a message readMessage would
// refuse (header counts, indexes, lookups); never for a message that was read or compiled here.
[[nodiscard]] std::vector<std::uint8_t> serializeMessage(const Message& message);

// Reads a message from `bytes` starting at `offset`, advancing `offset` past it. Checks what the
// runtime checks before it looks at a message: version (legacy or 0), header counts within the
// keys, at least one signer, program ids neither the payer nor outside the static keys, account
// indexes within the static and looked-up accounts, non-empty lookups, at most 256 accounts.
// Returns nothing (and leaves `offset`) on any failure, with a reason in `error` when given.
[[nodiscard]] std::optional<Message> readMessage(std::span<const std::uint8_t> bytes, std::size_t& offset,
                                                 std::string* error = nullptr);

// Reads exactly one message that fills all of `bytes`.
[[nodiscard]] std::optional<Message> parseMessage(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

} // namespace quorvel::solana
