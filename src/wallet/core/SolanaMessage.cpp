/*
 * Turns instructions into a legacy message and converts messages to and from their wire bytes.
 * compileLegacyMessage merges and orders the accounts, then rewrites keys as one-byte indexes.
 * Reading runs readBody for the layout and then check for the meaning, while serializeMessage runs
 * the same check before it writes, so both directions refuse the same messages. The order of
 * fields in readBody and serializeMessage must stay in step.
 */
#include "wallet/core/SolanaMessage.h"

#include "wallet/core/CompactU16.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

namespace quorvel::solana {

namespace {

struct KeyFlags {
    bool isSigner = false;
    bool isWritable = false;
};

// Throws instead of letting the cast cut the value: 65536 would be written as 0, and a reader
// would take the list's bytes for the fields that follow.
void appendLength(std::vector<std::uint8_t>& out, std::size_t length)
{
    if (length > 0xffff)
        throw std::length_error("Solana message list longer than a compact-u16 allows");
    appendCompactU16(out, static_cast<std::uint16_t>(length));
}

void appendBytes(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> bytes)
{
    out.insert(out.end(), bytes.begin(), bytes.end());
}

bool fail(std::string* error, const char* why)
{
    if (error)
        *error = why;
    return false;
}

// Reads a compact-u16 length followed by that many bytes.
bool readByteList(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> bytes, std::size_t& at)
{
    std::uint16_t length = 0;
    // Works on a copy of the position, so `at` and `out` stay untouched when the length is
    // malformed or the bytes run short.
    std::size_t next = at;
    if (!readCompactU16(length, bytes, next) || bytes.size() - next < length)
        return false;
    out.assign(bytes.begin() + static_cast<std::ptrdiff_t>(next), bytes.begin() + static_cast<std::ptrdiff_t>(next + length));
    at = next + length;
    return true;
}

// Needs `at` no greater than bytes.size(), since the unsigned subtraction would otherwise wrap to
// a huge remainder. Also reads the blockhash, which has the same size as a key.
bool readKey(PublicKey& out, std::span<const std::uint8_t> bytes, std::size_t& at)
{
    if (bytes.size() - at < out.size())
        return false;
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), out.size(), out.begin());
    at += out.size();
    return true;
}

// Reads the fields in wire order without judging how they relate; that is left to check. A failure
// can leave `message` half filled and `at` advanced, so readMessage passes locals for both.
bool readBody(Message& message, std::span<const std::uint8_t> bytes, std::size_t& at, std::string* error)
{
    if (at >= bytes.size())
        return fail(error, "message is empty");
    const std::uint8_t first = bytes[at];
    // The top bit marks a versioned message: 0x80 is version 0, and 0x81 is refused as version 1.
    // Without that bit the byte is already a legacy header's signature count, so `at` does not
    // move and the byte is read again below.
    if (first & 0x80) {
        const std::uint8_t version = first & 0x7f;
        if (version != 0)
            return fail(error, "unsupported message version");
        message.version = version;
        ++at;
    }
    if (bytes.size() - at < 3)
        return fail(error, "message header is truncated");
    message.header.numRequiredSignatures = bytes[at];
    message.header.numReadonlySignedAccounts = bytes[at + 1];
    message.header.numReadonlyUnsignedAccounts = bytes[at + 2];
    at += 3;

    std::uint16_t keyCount = 0;
    if (!readCompactU16(keyCount, bytes, at))
        return fail(error, "account key count is malformed");
    // Dividing the remaining bytes bounds the count before resize, so a short input cannot ask for
    // a large allocation: 70 bytes left allow at most 2 keys. It also guarantees that the readKey
    // calls in the loop succeed, which is why their results are dropped.
    if ((bytes.size() - at) / 32 < keyCount)
        return fail(error, "account keys are truncated");
    message.accountKeys.resize(keyCount);
    for (auto& key : message.accountKeys)
        (void)readKey(key, bytes, at);
    if (!readKey(message.recentBlockhash, bytes, at))
        return fail(error, "recent blockhash is truncated");

    std::uint16_t instructionCount = 0;
    if (!readCompactU16(instructionCount, bytes, at))
        return fail(error, "instruction count is malformed");
    // The count is not bounded up front. An instruction takes at least one byte, so an inflated
    // count fails as soon as the input runs out.
    for (std::uint16_t i = 0; i < instructionCount; ++i) {
        CompiledInstruction instruction;
        if (at >= bytes.size())
            return fail(error, "instruction is truncated");
        instruction.programIdIndex = bytes[at++];
        if (!readByteList(instruction.accountIndexes, bytes, at))
            return fail(error, "instruction accounts are truncated");
        if (!readByteList(instruction.data, bytes, at))
            return fail(error, "instruction data is truncated");
        message.instructions.push_back(std::move(instruction));
    }

    // A legacy message ends after its instructions. Reading a lookup count there would consume
    // bytes that belong to whatever follows.
    if (message.version) {
        std::uint16_t lookupCount = 0;
        if (!readCompactU16(lookupCount, bytes, at))
            return fail(error, "address table lookup count is malformed");
        for (std::uint16_t i = 0; i < lookupCount; ++i) {
            AddressTableLookup lookup;
            if (!readKey(lookup.accountKey, bytes, at))
                return fail(error, "address table lookup is truncated");
            if (!readByteList(lookup.writableIndexes, bytes, at) || !readByteList(lookup.readonlyIndexes, bytes, at))
                return fail(error, "address table lookup is truncated");
            message.addressTableLookups.push_back(std::move(lookup));
        }
    }
    return true;
}

// The rules shared by reading and writing. A rule added here makes serializeMessage throw as well
// as readMessage fail.
bool check(const Message& message, std::string* error)
{
    const auto& header = message.header;
    const std::size_t staticKeys = message.accountKeys.size();
    if (header.numRequiredSignatures == 0)
        return fail(error, "message has no signer");
    // At least one signer must be writable, because the first account pays the fee. With 2
    // signatures, 1 read-only signer passes and 2 are refused.
    if (header.numReadonlySignedAccounts >= header.numRequiredSignatures)
        return fail(error, "message has no writable fee payer");
    // Signers fill the front of the key list and read-only non-signers its end, so the two ranges
    // must not overlap: 2 signers and 3 read-only non-signers need at least 5 keys. Read-only
    // signers are already part of the signature count.
    if (std::size_t(header.numRequiredSignatures) + header.numReadonlyUnsignedAccounts > staticKeys)
        return fail(error, "message header counts exceed its accounts");

    if (message.version && *message.version != 0)
        return fail(error, "unsupported message version");
    // serializeMessage writes lookups only for a versioned message, so without this refusal they
    // would be dropped silently.
    if (!message.version && !message.addressTableLookups.empty())
        return fail(error, "a legacy message carries no address table lookups");
    std::size_t lookedUp = 0;
    for (const auto& lookup : message.addressTableLookups) {
        if (lookup.writableIndexes.empty() && lookup.readonlyIndexes.empty())
            return fail(error, "address table lookup names no account");
        lookedUp += lookup.writableIndexes.size() + lookup.readonlyIndexes.size();
    }
    const std::size_t totalKeys = staticKeys + lookedUp;
    // Indexes are single bytes, so positions 0 to 255 are all that an instruction can name,
    // looked-up accounts included.
    if (totalKeys > 256)
        return fail(error, "message names more than 256 accounts");

    for (const auto& instruction : message.instructions) {
        // Index 0 is the fee payer, which cannot be a program, and programs must be static keys.
        // Accounts may also come from lookups, numbered after the static keys: with 5 static and 3
        // looked-up keys, a program index runs from 1 to 4 and an account index from 0 to 7.
        if (instruction.programIdIndex == 0 || instruction.programIdIndex >= staticKeys)
            return fail(error, "instruction program index is out of range");
        for (const std::uint8_t index : instruction.accountIndexes) {
            if (index >= totalKeys)
                return fail(error, "instruction account index is out of range");
        }
    }
    return true;
}

} // namespace

// Works in three passes: merge the flags of each distinct key, lay the keys out by group while
// counting for the header, then translate keys into indexes. Indexes can be taken only once the
// key list is final.
Message compileLegacyMessage(const PublicKey& payer, std::span<const Instruction> instructions, const PublicKey& recentBlockhash)
{
    // std::map keeps keys in ascending byte order, the order the runtime's SDK uses in each group.
    std::map<PublicKey, KeyFlags> keys;
    for (const auto& instruction : instructions) {
        // Leaves existing flags alone, so a program that an earlier instruction listed as a
        // writable account stays writable. A new entry starts with both flags false.
        keys.try_emplace(instruction.programId);
        for (const auto& meta : instruction.accounts) {
            auto& flags = keys[meta.pubkey];
            // Flags only ever turn on: a key that is read-only in one instruction and writable in
            // another ends up writable for the whole message.
            flags.isSigner = flags.isSigner || meta.isSigner;
            flags.isWritable = flags.isWritable || meta.isWritable;
        }
    }
    // The payer is placed by hand at index 0 as a writable signer. Left in the map it would appear
    // twice; its merged flags are not needed.
    keys.erase(payer);
    // The added 1 is the payer, so at most 255 other keys fit.
    if (keys.size() + 1 > 256)
        throw std::length_error("a Solana message holds at most 256 accounts");

    Message message;
    message.recentBlockhash = recentBlockhash;
    message.accountKeys.push_back(payer);
    // Appends the keys with exactly these flags and returns how many there were. The order of the
    // calls below is the account order on the wire.
    auto addGroup = [&](bool signer, bool writable) {
        std::size_t count = 0;
        for (const auto& [key, flags] : keys) {
            if (flags.isSigner == signer && flags.isWritable == writable) {
                message.accountKeys.push_back(key);
                ++count;
            }
        }
        return count;
    };
    const std::size_t writableSigners = 1 + addGroup(true, true);
    const std::size_t readonlySigners = addGroup(true, false);
    // This count is dropped because the header has no field for it; readers infer the writable
    // non-signers from what the other counts leave over.
    addGroup(false, true);
    const std::size_t readonlyNonSigners = addGroup(false, false);
    message.header.numRequiredSignatures = static_cast<std::uint8_t>(writableSigners + readonlySigners);
    message.header.numReadonlySignedAccounts = static_cast<std::uint8_t>(readonlySigners);
    message.header.numReadonlyUnsignedAccounts = static_cast<std::uint8_t>(readonlyNonSigners);

    // Each key asked for was added to the list above, so the search succeeds, and the 256-key
    // limit keeps the position within a byte.
    auto indexOf = [&](const PublicKey& key) {
        const auto found = std::find(message.accountKeys.begin(), message.accountKeys.end(), key);
        return static_cast<std::uint8_t>(found - message.accountKeys.begin());
    };
    for (const auto& instruction : instructions) {
        CompiledInstruction compiled;
        compiled.programIdIndex = indexOf(instruction.programId);
        for (const auto& meta : instruction.accounts)
            compiled.accountIndexes.push_back(indexOf(meta.pubkey));
        compiled.data = instruction.data;
        message.instructions.push_back(std::move(compiled));
    }
    return message;
}

std::vector<std::uint8_t> serializeMessage(const Message& message)
{
    std::string why;
    // Runs before any output, and turns the reason from check into the exception's text.
    if (!check(message, &why))
        throw std::invalid_argument("Solana message refused: " + why);
    std::vector<std::uint8_t> out;
    if (message.version)
        out.push_back(static_cast<std::uint8_t>(0x80 | *message.version));
    out.push_back(message.header.numRequiredSignatures);
    out.push_back(message.header.numReadonlySignedAccounts);
    out.push_back(message.header.numReadonlyUnsignedAccounts);
    appendLength(out, message.accountKeys.size());
    for (const auto& key : message.accountKeys)
        appendBytes(out, key);
    appendBytes(out, message.recentBlockhash);
    appendLength(out, message.instructions.size());
    for (const auto& instruction : message.instructions) {
        out.push_back(instruction.programIdIndex);
        appendLength(out, instruction.accountIndexes.size());
        appendBytes(out, instruction.accountIndexes);
        appendLength(out, instruction.data.size());
        appendBytes(out, instruction.data);
    }
    // Mirrors readBody: a versioned message carries the lookup count even when the list is empty,
    // and a legacy one carries nothing here.
    if (message.version) {
        appendLength(out, message.addressTableLookups.size());
        for (const auto& lookup : message.addressTableLookups) {
            appendBytes(out, lookup.accountKey);
            appendLength(out, lookup.writableIndexes.size());
            appendBytes(out, lookup.writableIndexes);
            appendLength(out, lookup.readonlyIndexes.size());
            appendBytes(out, lookup.readonlyIndexes);
        }
    }
    return out;
}

std::optional<Message> readMessage(std::span<const std::uint8_t> bytes, std::size_t& offset, std::string* error)
{
    Message message;
    // Advances a copy and stores it only after both the layout and the rules pass, which keeps the
    // caller's offset intact on failure.
    std::size_t at = offset;
    if (at > bytes.size() || !readBody(message, bytes, at, error) || !check(message, error))
        return std::nullopt;
    offset = at;
    return message;
}

std::optional<Message> parseMessage(std::span<const std::uint8_t> bytes, std::string* error)
{
    std::size_t offset = 0;
    auto message = readMessage(bytes, offset, error);
    // readMessage allows trailing bytes, since a caller may hold more data after the message; here
    // they are an error.
    if (message && offset != bytes.size()) {
        fail(error, "unexpected bytes after the message");
        return std::nullopt;
    }
    return message;
}

} // namespace quorvel::solana
