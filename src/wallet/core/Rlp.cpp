/*
 * Encodes byte strings, integers and lists into RLP and decodes one item back. All encoding goes
 * through one header writer that picks the short or long length form; a list's payload must be
 * encoded first, because its header carries the payload size. Decoding is recursive: one cursor
 * moves forward through the input, and each list passes its own end down as the limit for its
 * children.
 */
#include "wallet/core/Rlp.h"

namespace quorvel::evm {

namespace {

// Big-endian bytes of `n` without leading zeros (empty for zero).
void appendBigEndian(Bytes& out, std::size_t n)
{
    // Holds the digits lowest first, and the second loop emits them in reverse: 1024 is stored as
    // 00 04 and written as 04 00.
    std::uint8_t buffer[sizeof(std::size_t)];
    int count = 0;
    while (n > 0) {
        buffer[count++] = std::uint8_t(n & 0xff);
        n >>= 8;
    }
    while (count > 0)
        out.push_back(buffer[--count]);
}

void appendHeader(Bytes& out, std::size_t size, std::uint8_t shortBase, std::uint8_t longBase)
{
    // With string bases 0x80 and 0xb7, size 55 gives the single byte 0xb7, and size 56 gives 0xb8
    // 0x38.
    if (size <= 55) {
        out.push_back(std::uint8_t(shortBase + size));
        return;
    }
    Bytes length;
    appendBigEndian(length, size);
    out.push_back(std::uint8_t(longBase + length.size()));
    out.insert(out.end(), length.begin(), length.end());
}

struct Reader {
    std::span<const std::uint8_t> data;
    std::size_t pos = 0;
};

bool readItem(Reader& reader, std::size_t end, RlpItem& item, int depth);

bool readLength(Reader& reader, std::size_t end, std::size_t lengthOfLength, std::size_t& length)
{
    // Also guarantees that the first length byte read next exists, as callers pass at least 1. The
    // position never exceeds the end, so the subtraction cannot wrap.
    if (lengthOfLength > sizeof(std::size_t) || end - reader.pos < lengthOfLength)
        return false;
    if (reader.data[reader.pos] == 0) // leading zero in a length
        return false;
    length = 0;
    for (std::size_t i = 0; i < lengthOfLength; ++i)
        length = (length << 8) | reader.data[reader.pos + i];
    reader.pos += lengthOfLength;
    return length > 55; // shorter payloads must use the short form
}

bool readItem(Reader& reader, std::size_t end, RlpItem& item, int depth)
{
    if (reader.pos >= end)
        return false;
    const std::uint8_t prefix = reader.data[reader.pos++];
    item = RlpItem{};
    if (prefix < 0x80) {
        item.bytes.push_back(prefix);
        return true;
    }
    if (prefix <= 0xbf) {
        std::size_t length = 0;
        if (prefix <= 0xb7) {
            length = prefix - 0x80;
        } else if (!readLength(reader, end, prefix - 0xb7, length)) {
            return false;
        }
        // Compared by subtraction because adding a huge declared length to the position could
        // overflow.
        if (end - reader.pos < length)
            return false;
        if (length == 1 && reader.data[reader.pos] < 0x80) // must have been written as the byte itself
            return false;
        item.bytes.assign(reader.data.begin() + std::ptrdiff_t(reader.pos),
                          reader.data.begin() + std::ptrdiff_t(reader.pos + length));
        reader.pos += length;
        return true;
    }
    // The outermost item has depth 0, so 64 nested lists are accepted and a 65th is refused, which
    // bounds stack use on hostile input.
    if (depth >= rlpMaxDepth)
        return false;
    item.isList = true;
    std::size_t length = 0;
    if (prefix <= 0xf7) {
        length = prefix - 0xc0;
    } else if (!readLength(reader, end, prefix - 0xf7, length)) {
        return false;
    }
    if (end - reader.pos < length)
        return false;
    const std::size_t listEnd = reader.pos + length;
    // No child can read beyond listEnd, so the loop finishes exactly there; a child that would
    // cross it fails the whole decode.
    while (reader.pos < listEnd) {
        RlpItem child;
        if (!readItem(reader, listEnd, child, depth + 1))
            return false;
        item.items.push_back(std::move(child));
    }
    return true;
}

} // namespace

void rlpAppendBytes(Bytes& out, std::span<const std::uint8_t> data)
{
    if (data.size() == 1 && data[0] < 0x80) {
        out.push_back(data[0]);
        return;
    }
    appendHeader(out, data.size(), 0x80, 0xb7);
    out.insert(out.end(), data.begin(), data.end());
}

bool rlpAppendUInt(Bytes& out, const BigInt& value)
{
    if (value < 0)
        return false;
    Bytes digits;
    // Zero leaves the digits empty and is therefore encoded as 0x80, not as a 0x00 byte.
    if (value > 0)
        boost::multiprecision::export_bits(value, std::back_inserter(digits), 8);
    rlpAppendBytes(out, digits);
    return true;
}

void rlpAppendListHeader(Bytes& out, std::size_t payloadSize)
{
    appendHeader(out, payloadSize, 0xc0, 0xf7);
}

Bytes rlpEncodeList(std::span<const std::uint8_t> payload)
{
    Bytes out;
    // Nine is the largest header: one prefix byte and up to eight length bytes.
    out.reserve(payload.size() + 9);
    rlpAppendListHeader(out, payload.size());
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

std::optional<RlpItem> rlpDecode(std::span<const std::uint8_t> data)
{
    Reader reader{data, 0};
    RlpItem item;
    if (!readItem(reader, data.size(), item, 0) || reader.pos != data.size())
        return std::nullopt;
    return item;
}

std::optional<BigInt> rlpItemToUInt(const RlpItem& item)
{
    if (item.isList || (!item.bytes.empty() && item.bytes[0] == 0))
        return std::nullopt;
    BigInt value = 0;
    if (!item.bytes.empty())
        boost::multiprecision::import_bits(value, item.bytes.begin(), item.bytes.end(), 8);
    return value;
}

} // namespace quorvel::evm
