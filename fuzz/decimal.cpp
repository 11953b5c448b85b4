// Decimal numbers and big integers: Decimal::parse, the base-unit conversions and the hexadecimal
// and decimal readers of big unsigned integers.
//
// Input: a number text, optionally followed by a line feed and a scale (decimal places, 18 when
// absent). Properties: every value these produce is written by toString() in a form parse() reads
// back as the same value; the text overloads agree; base units convert back exactly.

#include "FuzzSupport.h"

#include "model/BigUInt.h"
#include "model/Decimal.h"

#include <QString>

#include <charconv>
#include <optional>
#include <string>

using quorvel::BigUInt;
using quorvel::Decimal;

namespace {

// A Decimal that exists must read back from its own text.
void checkWritesAndReadsBack(const Decimal& value)
{
    const std::string text = value.toString();
    const std::optional<Decimal> again = Decimal::parse(text);
    FUZZ_CHECK(again.has_value(), "a Decimal's own text does not parse");
    FUZZ_CHECK(*again == value, "a Decimal's own text parses as another value");
}

void checkBaseUnits(const BigUInt& units, int scale)
{
    const std::optional<Decimal> amount = Decimal::fromBaseUnits(units, scale);
    if (!amount)
        return;
    checkWritesAndReadsBack(*amount);
    const std::optional<BigUInt> back = amount->toBaseUnits(scale);
    FUZZ_CHECK(back.has_value(), "an amount made from base units does not convert back");
    FUZZ_CHECK(*back == units, "base units do not convert back to themselves");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view input = quorvel::fuzz::asText(data, size);
    int scale = 18;
    if (const auto newline = input.rfind('\n'); newline != std::string_view::npos) {
        const std::string_view scaleText = input.substr(newline + 1);
        int parsed = 0;
        const auto [end, error] = std::from_chars(scaleText.data(), scaleText.data() + scaleText.size(), parsed);
        if (error == std::errc() && end == scaleText.data() + scaleText.size() && parsed >= -2000 && parsed <= 2000)
            scale = parsed;
        input = input.substr(0, newline);
    }

    const std::optional<Decimal> value = Decimal::parse(input);
    const std::optional<Decimal> fromQString
        = Decimal::parse(QStringView(QString::fromUtf8(input.data(), qsizetype(input.size()))));
    FUZZ_CHECK(value.has_value() == fromQString.has_value(), "the text overloads of parse disagree");
    if (value) {
        FUZZ_CHECK(*value == *fromQString, "the text overloads of parse give different values");
        checkWritesAndReadsBack(*value);
        if (!value->isNegative()) {
            if (const std::optional<BigUInt> units = value->toBaseUnits(scale)) {
                const std::optional<Decimal> back = Decimal::fromBaseUnits(*units, scale);
                FUZZ_CHECK(back.has_value(), "base units of an amount do not convert back");
                FUZZ_CHECK(*back == value->rounded(scale, Decimal::Rounding::HalfEven),
                           "base units are not the amount rounded half-even to the scale");
            }
        }
    }

    if (const std::optional<BigUInt> hex = quorvel::bigUIntFromHex(input)) {
        FUZZ_CHECK(quorvel::bigUIntFromHex(quorvel::bigUIntToHex(*hex)) == hex, "hexadecimal text does not read back");
        checkBaseUnits(*hex, scale);
    }
    if (const std::optional<BigUInt> whole = quorvel::bigUIntFromDecimal(input)) {
        FUZZ_CHECK(quorvel::bigUIntFromDecimal(quorvel::bigUIntToDecimal(*whole)) == whole, "decimal text does not read back");
        checkBaseUnits(*whole, scale);
    }
    return 0;
}
