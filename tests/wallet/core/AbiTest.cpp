/*
 * Checks the encoding of contract calls and the decoding of their results against fixed bytes.
 * Calls are a four-byte selector followed by 32-byte words, and results are read back by a list of
 * expected types. Two helpers turn bytes into hex and back, so that expectations can be written as
 * readable words. Both directions report bad input through an empty optional, which the tests
 * check before reading the value or expect outright.
 */
#include "wallet/core/Abi.h"

#include <gtest/gtest.h>

#include <string>

using namespace quorvel::evm;

namespace {

std::string hexOf(const Bytes& bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (auto b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Reads two digits per byte, so an odd last digit is dropped. Writing the bound as i + 1 avoids
// the unsigned wraparound that size() - 1 would give on empty text.
Bytes hex(std::string_view text)
{
    Bytes out;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        out.push_back(std::uint8_t(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
    return out;
}

} // namespace

TEST(Abi, SelectorsAndCallData)
{
    const auto selectorHex = [](std::string_view signature) {
        // A selector is the first four bytes of the Keccak-256 hash of the signature text, so a
        // space or a changed type name would give another one.
        const Selector s = abiSelector(signature);
        return hexOf(Bytes(s.begin(), s.end()));
    };
    EXPECT_EQ(selectorHex("transfer(address,uint256)"), "a9059cbb");
    EXPECT_EQ(selectorHex("balanceOf(address)"), "70a08231");
    EXPECT_EQ(selectorHex("owner()"), "8da5cb5b");
    EXPECT_EQ(selectorHex("token()"), "fc0c546a");

    const Address receiver = *parseAddress("0x3535353535353535353535353535353535353535");
    const AbiValue args[] = {receiver, BigInt("1000000000000000000")};
    const auto data = abiEncodeCall("transfer(address,uint256)", args);
    ASSERT_TRUE(data);
    // The address is padded on the left to 32 bytes, and 10^18 appears as de0b6b3a7640000 at the
    // end of its word.
    EXPECT_EQ(hexOf(*data),
              "a9059cbb"
              "0000000000000000000000003535353535353535353535353535353535353535"
              "0000000000000000000000000000000000000000000000000de0b6b3a7640000");

    const BigInt max = (BigInt(1) << 256) - 1;
    const AbiValue widest[] = {max};
    const auto maxData = abiEncodeCall("f(uint256)", widest);
    ASSERT_TRUE(maxData);
    // Skipping eight hex digits drops the selector and leaves the argument word.
    EXPECT_EQ(hexOf(*maxData).substr(8), std::string(64, 'f'));

    // One above the maximum is 2^256, which needs 257 bits; it must be refused, not wrapped to
    // zero.
    const AbiValue tooWide[] = {max + 1};
    EXPECT_FALSE(abiEncodeCall("f(uint256)", tooWide));
    const AbiValue negative[] = {BigInt(-1)};
    EXPECT_FALSE(abiEncodeCall("f(uint256)", negative));

    const AbiValue flags[] = {true, false};
    // Each bool fills a whole word, so true is 63 zero digits and a one.
    EXPECT_EQ(hexOf(*abiEncodeCall("g(bool,bool)", flags)).substr(8), std::string(63, '0') + "1" + std::string(64, '0'));
}

TEST(Abi, DecodesResults)
{
    // token(): (address tokenCollection, uint256 tokenId) with tokenId 42.
    const Bytes tokenResult = hex("000000000000000000000000e78a0f7e598cc8b0bb87894b0f60dd2a88d6a8ab"
                                  "000000000000000000000000000000000000000000000000000000000000002a");
    const AbiType tokenTypes[] = {AbiType::Address, AbiType::Uint256};
    const auto decoded = abiDecode(tokenResult, tokenTypes);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->size(), 2u);
    EXPECT_EQ(std::get<Address>((*decoded)[0]), *parseAddress("0xe78a0f7e598cc8b0bb87894b0f60dd2a88d6a8ab"));
    EXPECT_EQ(std::get<BigInt>((*decoded)[1]), 42);

    const AbiType uintType[] = {AbiType::Uint256};
    // All bits set must read as 2^256 - 1, not as -1, because the type is unsigned.
    EXPECT_EQ(std::get<BigInt>((*abiDecode(hex(std::string(64, 'f')), uintType))[0]), (BigInt(1) << 256) - 1);

    const AbiType addressType[] = {AbiType::Address};
    const AbiType boolType[] = {AbiType::Bool};
    EXPECT_FALSE(abiDecode({}, addressType)); // no return data
    EXPECT_FALSE(abiDecode(hex(std::string(62, '0')), uintType)); // short word
    EXPECT_FALSE(abiDecode(hex("01" + std::string(62, '0')), addressType)); // dirty upper bytes
    EXPECT_FALSE(abiDecode(hex(std::string(62, '0') + "02"), boolType)); // not a bool
    EXPECT_TRUE(std::get<bool>((*abiDecode(hex(std::string(63, '0') + "1"), boolType))[0]));
    // The first word is complete here, yet the whole decode fails; no partial result is returned.
    EXPECT_FALSE(abiDecode(Bytes(tokenResult.begin(), tokenResult.begin() + 40), tokenTypes)); // one word and a bit
}
