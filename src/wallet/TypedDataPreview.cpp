/*
 * Reads an EIP-712 signing request into something a person can judge: an indented text of the
 * whole JSON, the domain's identity, and the token allowances a permit would grant. The text is
 * built first and may be shortened, while the facts are taken from the parsed JSON and its table
 * of declared types. That table decides which members count. Permit shapes are tried from a single
 * amount, through an on/off switch, to token and amount pairs, ending in an allowance of unknown
 * size when none fits.
 */
#include "wallet/TypedDataPreview.h"

#include "model/JsonValue.h"
#include "wallet/EvmRequestPreview.h"
#include "wallet/core/EvmTypes.h"

#include <QHash>

#include <algorithm>

namespace quorvel {

namespace {

// One member of a struct type, as declared under "types".
struct Field {
    QString name;
    QString type;
};
using Types = QHash<QString, QList<Field>>;

// Builds the table from type name to members in declared order. Malformed entries are skipped
// without an error, so a lookup in the table finds fewer fields but reading goes on.
Types readTypes(const JsonValue& types)
{
    Types table;
    if (!types.isObject())
        return table;
    for (const auto& [name, fields] : types.object()) {
        if (!fields.isArray())
            continue;
        QList<Field>& list = table[name];
        for (const JsonValue& field : fields.array()) {
            if (field.isObject() && field[u"name"].isString() && field[u"type"].isString())
                list.append({field[u"name"].toString(), field[u"type"].toString()});
        }
    }
    return table;
}

// The declared field of that name and, when given, that type.
const Field* declared(const QList<Field>& fields, QStringView name, QStringView type = {})
{
    // An empty type matches any type, which lets callers ask for a name alone and judge the type
    // themselves.
    const auto found = std::find_if(fields.cbegin(), fields.cend(),
                                    [&](const Field& f) { return f.name == name && (type.isEmpty() || f.type == type); });
    return found == fields.cend() ? nullptr : &*found;
}

// Accepts uint160 or uint256 but not uint256[], since a list has no single amount to show.
bool isUnsignedInteger(const QString& type)
{
    return type.startsWith(QLatin1String("uint")) && !type.contains(QLatin1Char('['));
}

// An address as EIP-55 text; other text as written.
QString addressText(const JsonValue& value)
{
    if (!value.isString())
        return QString();
    const QString text = value.toString();
    // Text that is not an address is kept as written, so the user still sees what the request
    // contains.
    if (const auto address = evm::parseAddress(text.toStdString()))
        return QString::fromStdString(evm::checksumAddress(*address));
    return text;
}

// Empty digits without the unlimited flag stand for an amount that could not be read, which
// differs from "0".
struct Amount {
    QString digits;
    bool unlimited = false;
};

// An integer as the signing hash reads it: a JSON number, or text of decimal digits or of "0x"
// and hexadecimal digits.
Amount amountOf(const JsonValue& value)
{
    std::optional<BigUInt> number;
    if (value.isNumber()) {
        const std::string text = value.numberText();
        number = bigUIntFromDecimal(text);
        if (!number) {
            // Written with a fraction or an exponent (1e+40): a whole number as a double.
            const double d = value.toDouble();
            // The original text is kept for display and the double serves the size test alone:
            // 1e+40 lies above the bound of about 3.4e38 and counts as unlimited, 1.5 does not.
            return {QString::fromStdString(text), d >= 340282366920938463463374607431768211456.0};
        }
    } else if (value.isString()) {
        const std::string text = value.toString().toStdString();
        // The prefix needs at least one digit after it: "0x10" is read as hexadecimal 16, while
        // "0x" alone goes to the decimal reader.
        number = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') ? bigUIntFromHex(text)
                                                                                         : bigUIntFromDecimal(text);
    }
    if (!number)
        return {};
    return {QString::fromStdString(bigUIntToDecimal(*number)), *number >= EvmRequestPreview::unlimitedThreshold()};
}

// A value of type bool as the signing hash reads it (as wallets commonly do: JavaScript truth).
bool truthy(const JsonValue& value)
{
    // Follows JavaScript, where a non-empty string is true whatever it says: the text "false"
    // counts as true, and so do objects and arrays, even empty ones.
    switch (value.type()) {
    case JsonValue::Type::Null: return false;
    case JsonValue::Type::Bool: return value.toBool();
    case JsonValue::Type::Number: return value.toDouble() != 0.0;
    case JsonValue::Type::String: return !value.toString().isEmpty();
    default: return true;
    }
}

// Writes the value from the current position, so the caller has already placed the indent or key
// before it. Nested members go two spaces deeper, and the closing bracket returns to the indent
// passed in.
void writeReadable(const JsonValue& value, int indent, QString& out)
{
    const auto open = [&](QChar bracket) {
        out += bracket;
        out += QLatin1Char('\n');
    };
    const auto close = [&](QChar bracket) {
        out += QLatin1Char('\n');
        out += QString(indent, QLatin1Char(' '));
        out += bracket;
    };
    if (value.isObject() && !value.object().isEmpty()) {
        open(QLatin1Char('{'));
        bool first = true;
        for (const auto& [key, member] : value.object()) {
            if (!first)
                out += QStringLiteral(",\n");
            first = false;
            out += QString(indent + 2, QLatin1Char(' '));
            // Passing the key through the JSON writer adds its quotes and escapes, so a quote or
            // line break inside a key cannot imitate the layout.
            out += QString::fromUtf8(JsonValue(key).toJson());
            out += QStringLiteral(": ");
            writeReadable(member, indent + 2, out);
        }
        close(QLatin1Char('}'));
    } else if (value.isArray() && !value.array().empty()) {
        open(QLatin1Char('['));
        bool first = true;
        for (const JsonValue& element : value.array()) {
            if (!first)
                out += QStringLiteral(",\n");
            first = false;
            out += QString(indent + 2, QLatin1Char(' '));
            writeReadable(element, indent + 2, out);
        }
        close(QLatin1Char(']'));
    } else {
        // Scalars and empty containers stay on one line, so an empty object shows as {}.
        out += QString::fromUtf8(value.toJson());
    }
}

} // namespace

std::optional<TypedDataPreview> TypedDataPreview::read(const QString& json)
{
    JsonValue root;
    try {
        root = JsonValue::parse(json.toUtf8());
    } catch (const JsonParseError&) {
        return std::nullopt;
    }
    if (!root.isObject())
        return std::nullopt;

    TypedDataPreview preview;
    // The domain first and the type definitions last, so what the signature is for comes first.
    JsonObject ordered;
    for (const char16_t* key : {u"domain", u"primaryType", u"message"}) {
        if (const JsonValue* member = root.object().find(key))
            ordered.insert(QString::fromUtf16(key), *member);
    }
    // The remaining members follow in the order the object gives them. The check keeps the three
    // already placed from being inserted again.
    for (const auto& [key, member] : root.object()) {
        if (!ordered.contains(key))
            ordered.insert(key, member);
    }
    writeReadable(JsonValue(std::move(ordered)), 0, preview.m_text);
    if (preview.m_text.size() > shownCharacters) {
        // Characters outside the basic plane take two UTF-16 units. If the last unit kept is the
        // first half of such a pair, the cut moves back by one so that no broken character is left
        // before the ellipsis.
        const qsizetype end = preview.m_text.at(shownCharacters - 1).isHighSurrogate() ? shownCharacters - 1 : shownCharacters;
        preview.m_text = preview.m_text.left(end) + QStringLiteral("\u2026");
        preview.m_cut = true;
    }

    // From here on the values come from the parsed root, so the cut above affects the text alone.
    const Types types = readTypes(root[u"types"]);
    preview.m_primaryType = root[u"primaryType"].toString();
    const QList<Field> domainFields = types.value(QStringLiteral("EIP712Domain"));
    const JsonValue& domain = root[u"domain"];
    // Members of the domain that EIP712Domain does not declare are left out of the signing hash,
    // so showing them would suggest an identity the signature does not cover.
    if (declared(domainFields, u"name"))
        preview.m_domainName = domain[u"name"].toString();
    if (declared(domainFields, u"chainId"))
        preview.m_domainChainId = amountOf(domain[u"chainId"]).digits;
    if (declared(domainFields, u"verifyingContract"))
        preview.m_verifyingContract = addressText(domain[u"verifyingContract"]);

    // A permit: the primary type names a spender.
    const QList<Field> fields = types.value(preview.m_primaryType);
    const JsonValue& message = root[u"message"];
    // Without a declared spender address this is no permit: the preview goes back with its text
    // and domain but no allowances.
    if (!declared(fields, u"spender", u"address") || !message.isObject())
        return preview;
    const QString spender = addressText(message[u"spender"]);
    const auto grant = [&](const QString& token, const Amount& amount) {
        preview.m_allowances.append({spender, token, amount.digits, amount.unlimited});
    };
    // One amount of the domain's token ("value" of a token permit).
    for (const char16_t* name : {u"value", u"amount"}) {
        const Field* field = declared(fields, name);
        if (field && isUnsignedInteger(field->type)) {
            grant(preview.m_verifyingContract, amountOf(message[name]));
            return preview;
        }
    }
    // A switch that allows everything or nothing.
    if (declared(fields, u"allowed", u"bool")) {
        const bool allowed = truthy(message[u"allowed"]);
        // Permission granted gives empty digits with the unlimited flag; permission withdrawn
        // gives "0" without it.
        grant(preview.m_verifyingContract, Amount{allowed ? QString() : QStringLiteral("0"), allowed});
        return preview;
    }
    // Token and amount pairs in members of their own type, one or a list of them.
    for (const Field& field : fields) {
        // For a list type such as Details[] the last two characters are cut off, so the struct is
        // looked up as Details.
        const bool list = field.type.endsWith(QLatin1String("[]"));
        const QString type = list ? field.type.chopped(2) : field.type;
        const QList<Field> inner = types.value(type);
        const Field* amount = declared(inner, u"amount");
        if (!declared(inner, u"token", u"address") || !amount || !isUnsignedInteger(amount->type))
            continue;
        const JsonValue& value = message[field.name];
        // The value must have the shape its type declares; a list type with a lone object, or the
        // reverse, adds no allowance here.
        if (list && value.isArray()) {
            for (const JsonValue& element : value.array())
                grant(addressText(element[u"token"]), amountOf(element[u"amount"]));
        } else if (!list && value.isObject()) {
            grant(addressText(value[u"token"]), amountOf(value[u"amount"]));
        }
    }
    // A spender was named but no amount was recognized, so one allowance with an empty token and
    // amount is added. Otherwise the request would look as if it granted nothing.
    if (preview.m_allowances.isEmpty())
        grant(QString(), Amount{});
    return preview;
}

bool TypedDataPreview::grantsUnlimitedAccess() const
{
    // One unlimited allowance is enough, and a preview without allowances gives false. Amounts
    // that could not be read do not count as unlimited.
    return std::any_of(m_allowances.cbegin(), m_allowances.cend(), [](const Allowance& a) { return a.unlimited; });
}

} // namespace quorvel
