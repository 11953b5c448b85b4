#include "wallet/core/Rlp.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace quorvel::evm;

namespace {

Bytes bytesOf(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

Bytes hex(std::string_view text)
{
    Bytes out;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        out.push_back(std::uint8_t(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
    return out;
}

Bytes encodeString(const std::string& text)
{
    Bytes out;
    rlpAppendBytes(out, bytesOf(text));
    return out;
}

Bytes encodeUInt(const BigInt& value)
{
    Bytes out;
    EXPECT_TRUE(rlpAppendUInt(out, value));
    return out;
}

Bytes list(std::initializer_list<Bytes> items)
{
    Bytes payload;
    for (const Bytes& item : items)
        payload.insert(payload.end(), item.begin(), item.end());
    return rlpEncodeList(payload);
}

} // namespace

// The examples that define the encoding.
TEST(Rlp, PublishedExamples)
{
    EXPECT_EQ(encodeString("dog"), hex("83646f67"));
    EXPECT_EQ(list({encodeString("cat"), encodeString("dog")}), hex("c88363617483646f67"));
    EXPECT_EQ(encodeString(""), hex("80"));
    EXPECT_EQ(list({}), hex("c0"));
    EXPECT_EQ(encodeUInt(0), hex("80"));
    EXPECT_EQ(encodeString(std::string(1, '\0')), hex("00"));
    EXPECT_EQ(encodeString(std::string(1, '\x0f')), hex("0f"));
    EXPECT_EQ(encodeUInt(15), hex("0f"));
    EXPECT_EQ(encodeUInt(127), hex("7f"));
    EXPECT_EQ(encodeUInt(128), hex("8180"));
    EXPECT_EQ(encodeUInt(1024), hex("820400"));
    const Bytes empty = list({});
    EXPECT_EQ(list({empty, list({empty}), list({empty, list({empty})})}), hex("c7c0c1c0c3c0c1c0"));
    const std::string lorem = "Lorem ipsum dolor sit amet, consectetur adipisicing elit";
    Bytes expected = hex("b838");
    const Bytes loremBytes = bytesOf(lorem);
    expected.insert(expected.end(), loremBytes.begin(), loremBytes.end());
    EXPECT_EQ(encodeString(lorem), expected);

    Bytes negative;
    EXPECT_FALSE(rlpAppendUInt(negative, -1));
    EXPECT_TRUE(negative.empty());
}

TEST(Rlp, LongFormsRoundTrip)
{
    for (std::size_t size : {55u, 56u, 255u, 256u, 70000u}) {
        const Bytes data(size, 0xab);
        Bytes encoded;
        rlpAppendBytes(encoded, data);
        const auto decoded = rlpDecode(encoded);
        ASSERT_TRUE(decoded) << size;
        EXPECT_FALSE(decoded->isList);
        EXPECT_EQ(decoded->bytes, data);

        const Bytes wrapped = rlpEncodeList(encoded);
        const auto decodedList = rlpDecode(wrapped);
        ASSERT_TRUE(decodedList) << size;
        ASSERT_TRUE(decodedList->isList);
        ASSERT_EQ(decodedList->items.size(), 1u);
        EXPECT_EQ(decodedList->items[0].bytes, data);
    }
    const auto nested = rlpDecode(hex("c7c0c1c0c3c0c1c0"));
    ASSERT_TRUE(nested);
    ASSERT_EQ(nested->items.size(), 3u);
    EXPECT_EQ(nested->items[2].items[1].items.size(), 1u);

    const auto number = rlpDecode(hex("820400"));
    ASSERT_TRUE(number);
    EXPECT_EQ(rlpItemToUInt(*number), BigInt(1024));
    EXPECT_FALSE(rlpItemToUInt(RlpItem{false, {0x00, 0x01}, {}})); // leading zero is not canonical
}

// Malformed and non-canonical input is refused, never read past its end.
TEST(Rlp, RefusesMalformedInput)
{
    const char* cases[] = {
        "", // nothing
        "83646f", // string shorter than its header
        "c88363617483646f", // list shorter than its header
        "8100", // a byte below 0x80 wrapped in a header
        "817f", // same
        "b80100", // long form for a short string
        "b90000", // leading zero in a length
        "f800", // long list form for an empty list
        "bf0100000000000000", // length of length too large / truncated
        "83646f6700", // trailing byte after the item
        "c3836461", // item overrunning its list
        "c2c1", // inner list overrunning the outer one
    };
    for (const char* c : cases)
        EXPECT_FALSE(rlpDecode(hex(c))) << c;

    // Nesting beyond the limit is refused instead of recursing without bound.
    Bytes deep = hex("c0");
    for (int i = 0; i < rlpMaxDepth + 1; ++i)
        deep = rlpEncodeList(deep);
    EXPECT_FALSE(rlpDecode(deep));
}

// Arbitrary bytes never crash the reader or make it read past its input (the sanitizers watch),
// and whatever it accepts is the one canonical encoding of what it read.
TEST(Rlp, ArbitraryInputIsHandled)
{
    std::uint32_t state = 12345;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return std::uint8_t(state >> 24);
    };
    for (int round = 0; round < 5000; ++round) {
        Bytes input(std::size_t(next() % 64));
        for (auto& b : input)
            b = next();
        if (!input.empty() && round % 2 == 0)
            input[0] = std::uint8_t(0xc0 | (input[0] & 0x3f)); // mostly lists
        if (const auto item = rlpDecode(input)) {
            // What decodes is canonical: encoding it again gives the same bytes.
            std::function<Bytes(const RlpItem&)> encode = [&](const RlpItem& i) {
                Bytes out;
                if (!i.isList) {
                    rlpAppendBytes(out, i.bytes);
                    return out;
                }
                Bytes payload;
                for (const RlpItem& child : i.items) {
                    const Bytes c = encode(child);
                    payload.insert(payload.end(), c.begin(), c.end());
                }
                return rlpEncodeList(payload);
            };
            EXPECT_EQ(encode(*item), input);
        }
    }
}
