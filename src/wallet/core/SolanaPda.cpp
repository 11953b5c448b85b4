/*
 * Derives program addresses by hashing seeds and keeping only results that are off the Ed25519
 * curve. associatedTokenAddress supplies fixed seeds to findProgramAddress, which tries bump bytes
 * through createProgramAddress, which in turn puts each hash to isOnCurve.
 */
#include "wallet/core/SolanaPda.h"

#include "wallet/core/Hashes.h"

#include <boost/multiprecision/cpp_int.hpp>
#include <boost/multiprecision/integer.hpp>

#include <string_view>

namespace quorvel::solana {

namespace {

using boost::multiprecision::cpp_int;

const cpp_int& fieldPrime()
{
    static const cpp_int p = (cpp_int(1) << 255) - 19;
    return p;
}

// d = −121665 / 121666 mod p.
const cpp_int& curveD()
{
    static const cpp_int d("37095705934669439343138083508754565189542113879843219016388785533085940283555");
    return d;
}

constexpr std::size_t maxSeeds = 16;
constexpr std::size_t maxSeedLength = 32;
constexpr std::string_view pdaMarker = "ProgramDerivedAddress";

} // namespace

bool isOnCurve(const PublicKey& key)
{
    const cpp_int& p = fieldPrime();
    cpp_int y = 0;
    // Keys are little-endian, so the loop starts at the last byte. Byte 31 also holds the sign
    // bit, which the mask removes.
    for (std::size_t i = key.size(); i-- > 0;) {
        const unsigned byte = i == 31 ? (key[i] & 0x7fu) : key[i];
        y = (y << 8) | byte;
    }
    y %= p;
    const cpp_int y2 = (y * y) % p;
    // Adding p keeps the value from going negative: y2 = 0 gives p - 1, where cpp_int's remainder
    // would give -1.
    const cpp_int u = (y2 + p - 1) % p;
    const cpp_int v = (curveD() * y2 + 1) % p;
    // Happens for y = 1, for example. The symbol of 0 is 0, not 1, so the test below would wrongly
    // report no point.
    if (u == 0)
        return true; // x = 0
    // u/v is a square exactly when its Legendre symbol (u·v^(p−2))^((p−1)/2) is 1.
    const cpp_int inverseExponent = p - 2;
    const cpp_int legendreExponent = (p - 1) / 2;
    const cpp_int inverse = boost::multiprecision::powm(v, inverseExponent, p);
    const cpp_int ratio = (u * inverse) % p;
    const cpp_int symbol = boost::multiprecision::powm(ratio, legendreExponent, p);
    return symbol == 1;
}

std::optional<PublicKey> createProgramAddress(const std::vector<std::vector<std::uint8_t>>& seeds, const PublicKey& programId)
{
    if (seeds.size() > maxSeeds)
        return std::nullopt;
    std::vector<std::uint8_t> input;
    // Seeds are joined without separators, so {"ab", "c"} and {"a", "bc"} give the same address.
    for (const auto& seed : seeds) {
        if (seed.size() > maxSeedLength)
            return std::nullopt;
        input.insert(input.end(), seed.begin(), seed.end());
    }
    input.insert(input.end(), programId.begin(), programId.end());
    input.insert(input.end(), pdaMarker.begin(), pdaMarker.end());
    const PublicKey address = crypto::sha256(input);
    if (isOnCurve(address))
        return std::nullopt;
    return address;
}

std::optional<ProgramAddress> findProgramAddress(const std::vector<std::vector<std::uint8_t>>& seeds, const PublicKey& programId)
{
    // Stricter than createProgramAddress because the bump takes a slot: 15 seeds plus the bump
    // make 16.
    if (seeds.size() >= maxSeeds)
        return std::nullopt;
    // Checked up front because createProgramAddress returns nothing for a long seed and for an
    // on-curve hash alike, so the loop would try all 256 bumps in vain.
    for (const auto& seed : seeds) {
        if (seed.size() > maxSeedLength)
            return std::nullopt;
    }
    auto withBump = seeds;
    withBump.emplace_back(1, 0);
    // An int can reach -1 and end the loop; a std::uint8_t would wrap from 0 to 255.
    for (int bump = 255; bump >= 0; --bump) {
        withBump.back()[0] = static_cast<std::uint8_t>(bump);
        if (auto address = createProgramAddress(withBump, programId))
            return ProgramAddress{*address, static_cast<std::uint8_t>(bump)};
    }
    return std::nullopt;
}

std::optional<PublicKey> associatedTokenAddress(const PublicKey& owner, const PublicKey& mint, const PublicKey& tokenProgram)
{
    // Seed order is part of the address. Each seed is a 32-byte key, exactly the longest length
    // allowed.
    const auto found = findProgramAddress(
        {{owner.begin(), owner.end()}, {tokenProgram.begin(), tokenProgram.end()}, {mint.begin(), mint.end()}},
        programs::associatedToken);
    if (!found)
        return std::nullopt;
    return found->address;
}

} // namespace quorvel::solana
