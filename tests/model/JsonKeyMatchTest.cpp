// The allocation-free snake_case key match of backend replies agrees with the conversion itself.

#include "model/JsonCoding.h"

#include <gtest/gtest.h>

using namespace quorvel;

// convertFromSnakeCase serves as the reference: for each key the match must accept exactly the
// text that the conversion gives. The keys cover underscores at either end and in runs, digits,
// mixed case and letters outside ASCII, where changing case is less simple.
TEST(SnakeCaseKeyMatch, AgreesWithTheConversion)
{
    const char16_t* const keys[] = {
        u"invite_codes",
        u"risk_management",
        u"inviteCodes",
        u"plain",
        u"_leading",
        u"trailing_",
        u"___",
        u"",
        u"_mcp__token_",
        u"URL_PATH",
        u"a_b_c",
        u"session_ids",
        u"erc8004scan_url",
        u"registry_erc8004_agent_id",
        u"a2a_price_token_id",
        u"MiXeD_CaSe_Key",
        u"x_1_y",
        u"__a_b__",
        u"a__",
        u"_",
        u"straße_maß",
        u"ÉTÉ_ÉCOLE",
        u"ĳ_key",
        u"key_İstanbul",
    };
    for (const char16_t* raw : keys) {
        const QString key = QString::fromUtf16(raw);
        const QString converted = convertFromSnakeCase(key);
        SCOPED_TRACE(key.toStdString());
        EXPECT_TRUE(snakeCaseKeyMatches(key, converted));
        // One character too many or too few must fail, so a match on a mere prefix is not enough.
        EXPECT_FALSE(snakeCaseKeyMatches(key, converted + u'x'));
        if (!converted.isEmpty()) {
            EXPECT_FALSE(snakeCaseKeyMatches(key, converted.chopped(1)));
            QString altered = converted;
            altered[altered.size() - 1] = QChar(u'#');
            EXPECT_EQ(snakeCaseKeyMatches(key, altered), altered == converted);
        }
        // A key that the conversion changes must not match its own raw form: invite_codes matches
        // inviteCodes only.
        if (key != converted) {
            EXPECT_FALSE(snakeCaseKeyMatches(key, key));
        }
    }
}
