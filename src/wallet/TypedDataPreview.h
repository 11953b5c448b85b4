#pragma once
// What an agent's "eth_signTypedData_v4" request asks the wallet to sign, read for the user: the
// whole typed data laid out for reading, the domain first (the name, chain and contract the
// signature is good for), the type definitions last; and for a permit, the account it lets spend
// and how much. A permit signature alone hands the tokens over, as an approve transaction would,
// so an unlimited one is flagged by the same rule.
//
// Only members that the types declare are read for the domain and the permit: the others are not
// signed, and showing them would show what the signature does not say.

#include "model/BigUInt.h"

#include <QList>
#include <QString>

#include <optional>

namespace quorvel {

class TypedDataPreview {
public:
    // One allowance a permit grants.
    struct Allowance {
        QString spender; // the account allowed to spend, EIP-55 text
        QString token; // the token contract, EIP-55 text; "" when the permit names none
        QString amount; // the amount in the token's smallest unit, as decimal digits; "" when unknown
        bool unlimited = false; // at least EvmRequestPreview::unlimitedThreshold(), or a permit of everything
    };

    // The readable text is cut after this many characters.
    static constexpr qsizetype shownCharacters = 20000;

    // Reads typed data given as JSON text; nothing when the text is not a JSON object.
    static std::optional<TypedDataPreview> read(const QString& json);

    // The typed data with one member per line, indented by nesting, the members in the order
    // domain, primaryType, message, then the rest (types) as written; cut when very long.
    const QString& text() const { return m_text; }
    bool isCut() const { return m_cut; }

    const QString& primaryType() const { return m_primaryType; }
    // The declared domain members, as written ("" when not declared or not given); the chain id
    // in decimal digits.
    const QString& domainName() const { return m_domainName; }
    const QString& domainChainId() const { return m_domainChainId; }
    const QString& verifyingContract() const { return m_verifyingContract; }

    // What a permit grants: one entry per token; empty when the typed data is not a permit (its
    // primary type declares no "spender" address).
    const QList<Allowance>& allowances() const { return m_allowances; }
    bool grantsUnlimitedAccess() const;

private:
    QString m_text;
    bool m_cut = false;
    QString m_primaryType;
    QString m_domainName;
    QString m_domainChainId;
    QString m_verifyingContract;
    QList<Allowance> m_allowances;
};

} // namespace quorvel
