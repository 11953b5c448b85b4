// Tables for the Solana transfer rules that need no network: fee levels, the rent-minimum text,
// the draw order over several token accounts and the token program of a mint.

#include "wallet/SolanaTransferRules.h"

#include <gtest/gtest.h>

using namespace quorvel;
using namespace quorvel::solana_rules;

namespace {

// Fills every address byte with id, so a test can recognise the account later from address[0]. The
// amount stays text, which lets a table pass something unreadable such as "x1".
SolanaTokenAccount account(std::uint8_t id, const char* amount, const solana::PublicKey& program = solana::programs::token)
{
    SolanaTokenAccount a;
    a.address.fill(id);
    a.programOwner = program;
    a.amountText = QString::fromLatin1(amount);
    a.decimals = 6;
    return a;
}

} // namespace

// In each row the first number of all three levels is the base itself, and the other two numbers
// do not depend on it. With the rent added, 2039280 + 5000 gives 2044280 in every level, while the
// remaining pairs stay 0/0, 10000/200000 and 15000/500000, even for a base of 0.
TEST(SolanaRules, FeeLevels)
{
    const struct {
        BigUInt base;
        std::array<std::vector<BigUInt>, 3> expected;
    } cases[] = {
        {5000, {{{5000, 0, 0}, {5000, 10000, 200000}, {5000, 15000, 500000}}}},
        // A created associated account adds the rent of 165 bytes.
        {2039280 + 5000, {{{2044280, 0, 0}, {2044280, 10000, 200000}, {2044280, 15000, 500000}}}},
        {0, {{{0, 0, 0}, {0, 10000, 200000}, {0, 15000, 500000}}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(feeLevels(c.base), c.expected) << c.base;
}

// The amount is lamports divided by 10^decimals with trailing zeros dropped: 890880 at 9 decimals
// is 0.00089088, and at 0 decimals it stays 890880. The locale changes only the separators; the
// sentence around the number is the same under the German locale.
TEST(SolanaRules, RentMinimumText)
{
    const struct {
        std::uint64_t lamports;
        int decimals;
        const char* symbol;
        QLocale locale;
        const char* expected;
    } cases[] = {
        {890880, 9, "SOL", QLocale::c(), "At least send 0.00089088 SOL"},
        {890880, 9, "SOL", QLocale(QLocale::English, QLocale::UnitedStates), "At least send 0.00089088 SOL"},
        {890880, 9, "SOL", QLocale(QLocale::German, QLocale::Germany), "At least send 0,00089088 SOL"},
        // Whole amounts carry no fraction; large ones are grouped as the locale groups them.
        {2000000000, 9, "SOL", QLocale(QLocale::English, QLocale::UnitedStates), "At least send 2 SOL"},
        {1234567500000000, 9, "SOL", QLocale(QLocale::English, QLocale::UnitedStates), "At least send 1,234,567.5 SOL"},
        {1234567500000000, 9, "SOL", QLocale(QLocale::German, QLocale::Germany), "At least send 1.234.567,5 SOL"},
        {890880, 0, "LAM", QLocale::c(), "At least send 890880 LAM"},
        {1, 9, "SOL", QLocale::c(), "At least send 0.000000001 SOL"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rentMinimumText(c.lamports, c.decimals, QString::fromLatin1(c.symbol), c.locale), QString::fromUtf8(c.expected))
            << c.lamports << " " << c.locale.name().toStdString();
}

// Accounts are drained from the smallest balance up, and the last one used gives only what is
// still missing. For 40 out of 30, 5 and 50, account 2 gives 5 and account 1 gives 30, which makes
// 35, so account 3 gives the remaining 5.
TEST(SolanaRules, DrawOrderOverSeveralAccounts)
{
    using Draws = std::vector<std::pair<std::uint8_t, int>>; // account id, chunk
    const struct {
        const char* name;
        std::vector<SolanaTokenAccount> accounts;
        int amount;
        // An empty list and nullopt mean different things: sending 0 succeeds without any draw,
        // while a total that is too small is refused.
        std::optional<Draws> expected;
    } cases[] = {
        {"smallest first, largest untouched", {account(1, "30"), account(2, "5"), account(3, "50")}, 35, Draws{{2, 5}, {1, 30}}},
        {"third account gives the rest",
         {account(1, "30"), account(2, "5"), account(3, "50")},
         40,
         Draws{{2, 5}, {1, 30}, {3, 5}}},
        {"exactly everything", {account(1, "30"), account(2, "5"), account(3, "50")}, 85, Draws{{2, 5}, {1, 30}, {3, 50}}},
        {"one account covers it", {account(1, "30"), account(2, "5"), account(3, "50")}, 4, Draws{{2, 4}}},
        {"equal balances keep the node's order",
         {account(7, "10"), account(4, "10"), account(9, "10")},
         15,
         Draws{{7, 10}, {4, 5}}},
        {"an unreadable amount counts as 0 and sorts first", {account(1, "20"), account(2, "x1")}, 5, Draws{{2, 0}, {1, 5}}},
        {"nothing to send", {account(1, "20")}, 0, Draws{}},
        // Accounts that together hold too little: refused, not a partial transfer.
        {"two tens for twenty-five", {account(1, "10"), account(2, "10")}, 25, std::nullopt},
        {"no accounts", {}, 1, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto draws = drawFromAccounts(c.accounts, BigUInt(c.amount));
        // This has to be an ASSERT, since c.expected is dereferenced below and must hold a value
        // whenever draws does.
        ASSERT_EQ(draws.has_value(), c.expected.has_value()) << c.name;
        // Both sides are empty here, so the refusal was expected and there is nothing to compare.
        if (!draws)
            continue;
        Draws got;
        // address[0] gives back the id because account() fills the whole address with it. Zero
        // draws are kept, so the unreadable account shows up as {2, 0}. The amounts in the table
        // are at most 85, so they fit an int.
        for (const auto& d : *draws)
            got.emplace_back(d.source.address[0], d.amount.convert_to<int>());
        EXPECT_EQ(got, *c.expected) << c.name;
    }
}

// The order of the list decides: with a token2022 account before a token account the answer is
// token2022, and the second account's program has no effect. An empty list has no program to
// report and gives nullopt.
TEST(SolanaRules, TokenProgramIsThatOfTheFirstAccount)
{
    const struct {
        std::vector<SolanaTokenAccount> accounts;
        std::optional<solana::PublicKey> expected;
    } cases[] = {
        {{account(1, "1", solana::programs::token)}, solana::programs::token},
        {{account(1, "1", solana::programs::token2022)}, solana::programs::token2022},
        {{account(1, "1", solana::programs::token2022), account(2, "1", solana::programs::token)}, solana::programs::token2022},
        {{}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tokenProgramOf(c.accounts), c.expected);
}
