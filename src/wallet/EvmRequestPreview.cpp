#include "wallet/EvmRequestPreview.h"

#include "model/Errors.h"
#include "wallet/core/Abi.h"
#include "wallet/core/Hex.h"

#include <algorithm>
#include <span>

namespace quorvel {

namespace {

// Hexadecimal digits, either case, as a number of at most 256 bits (64 digits); nothing for empty
// text or any other character.
std::optional<BigUInt> parseQuantity(QStringView digits)
{
    if (digits.isEmpty() || digits.size() > 64)
        return std::nullopt;
    BigUInt value = 0;
    for (QChar c : digits) {
        const int d = crypto::hexDigitValue(c.unicode() < 128 ? char(c.unicode()) : '\0');
        if (d < 0)
            return std::nullopt;
        value = (value << 4) | d;
    }
    return value;
}

// Pairs of hexadecimal digits as bytes; nothing for an odd count or any other character.
std::optional<evm::Bytes> parseBytes(QStringView digits)
{
    if (digits.size() % 2 != 0)
        return std::nullopt;
    evm::Bytes out;
    out.reserve(std::size_t(digits.size() / 2));
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        const char16_t high = digits[i].unicode();
        const char16_t low = digits[i + 1].unicode();
        const int h = high < 128 ? crypto::hexDigitValue(char(high)) : -1;
        const int l = low < 128 ? crypto::hexDigitValue(char(low)) : -1;
        if (h < 0 || l < 0)
            return std::nullopt;
        out.push_back(std::uint8_t(h << 4 | l));
    }
    return out;
}

QStringView withoutHexPrefix(const QString& text)
{
    if (text.startsWith(QLatin1String("0x")) || text.startsWith(QLatin1String("0X")))
        return QStringView(text).mid(2);
    return QStringView(text);
}

std::optional<evm::Address> addressOf(const JsonValue* value)
{
    if (!value || !value->isString())
        return std::nullopt;
    return evm::parseAddress(value->toString().toStdString());
}

} // namespace

const BigUInt& EvmRequestPreview::unlimitedThreshold()
{
    static const BigUInt threshold = BigUInt(1) << 128;
    return threshold;
}

EvmRequestPreview EvmRequestPreview::read(const JsonObject& txParams, const std::optional<QString>& agentAddress)
{
    const auto agent = agentAddress ? evm::parseAddress(agentAddress->toStdString()) : std::nullopt;
    if (!agent)
        throw AgentError::noWallet();

    EvmRequestPreview preview;
    const auto from = addressOf(txParams.find(u"from"));
    if (!from || *from != *agent)
        throw AgentError::executionError(QStringLiteral("Invalid From Address"));
    preview.m_from = *from;

    const auto to = addressOf(txParams.find(u"to"));
    if (!to)
        throw AgentError::executionError(QStringLiteral("Invalid To Address"));
    preview.m_to = *to;

    // A "value" or "data" that is present must be well-formed: reading a malformed one as 0 or as
    // empty data would sign a different transaction from the one the agent asked for.
    if (const JsonValue* value = txParams.find(u"value"); value && !value->isNull()) {
        const auto parsed = value->isString() ? parseQuantity(withoutHexPrefix(value->toString())) : std::nullopt;
        if (!parsed)
            throw AgentError::executionError(QStringLiteral("Invalid Value"));
        preview.m_value = *parsed;
    }
    if (const JsonValue* data = txParams.find(u"data"); data && !data->isNull()) {
        const auto parsed = data->isString() ? parseBytes(withoutHexPrefix(data->toString())) : std::nullopt;
        if (!parsed)
            throw AgentError::executionError(QStringLiteral("Invalid Data"));
        preview.m_data = std::move(*parsed);
    }
    preview.decodeCall();
    return preview;
}

std::optional<std::array<std::uint8_t, 4>> EvmRequestPreview::selector() const
{
    if (m_data.size() < 4)
        return std::nullopt;
    return std::array<std::uint8_t, 4>{m_data[0], m_data[1], m_data[2], m_data[3]};
}

bool EvmRequestPreview::grantsUnlimitedAccess() const
{
    return (m_callKind == CallKind::approve && m_callAmount >= unlimitedThreshold())
        || (m_callKind == CallKind::setApprovalForAll && m_callApproved);
}

void EvmRequestPreview::decodeCall()
{
    const auto head = selector();
    if (!head) {
        m_callKind = m_data.empty() ? CallKind::none : CallKind::unknown;
        return;
    }
    using T = evm::AbiType;
    struct Known {
        const char* signature;
        CallKind kind;
        std::vector<T> types;
    };
    static const Known known[] = {
        {"transfer(address,uint256)", CallKind::transfer, {T::Address, T::Uint256}},
        {"approve(address,uint256)", CallKind::approve, {T::Address, T::Uint256}},
        {"transferFrom(address,address,uint256)", CallKind::transferFrom, {T::Address, T::Address, T::Uint256}},
        {"setApprovalForAll(address,bool)", CallKind::setApprovalForAll, {T::Address, T::Bool}},
    };
    m_callKind = CallKind::unknown;
    const std::span<const std::uint8_t> arguments(m_data.data() + 4, m_data.size() - 4);
    for (const Known& call : known) {
        if (evm::abiSelector(call.signature) != *head)
            continue;
        // The contract reads its arguments the same way: words of the wrong shape (an address with
        // high bytes set, a bool other than 0 or 1, too few words) make it revert, so such data is
        // shown as unknown rather than decoded into something it does not say.
        const auto values = evm::abiDecode(arguments, call.types);
        if (!values)
            return;
        m_callKind = call.kind;
        const auto& v = *values;
        switch (call.kind) {
        case CallKind::transfer:
        case CallKind::approve:
            m_callTarget = std::get<evm::Address>(v[0]);
            m_callAmount = std::get<evm::BigInt>(v[1]);
            break;
        case CallKind::transferFrom:
            m_callOwner = std::get<evm::Address>(v[0]);
            m_callTarget = std::get<evm::Address>(v[1]);
            m_callAmount = std::get<evm::BigInt>(v[2]);
            break;
        case CallKind::setApprovalForAll:
            m_callTarget = std::get<evm::Address>(v[0]);
            m_callApproved = std::get<bool>(v[1]);
            break;
        case CallKind::none:
        case CallKind::unknown: break;
        }
        return;
    }
}

} // namespace quorvel
