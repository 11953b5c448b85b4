#pragma once
// What an agent's "eth_sendTransaction" request asks the wallet to sign, read by the very rules the
// wallet signs it by (WalletManager::signAgentEvmTransaction reads its parameters through here), so
// what the user approves is what goes out: the sender, the recipient, the value in wei and the call
// data, with the common token calls decoded (ERC-20 transfer, approve and transferFrom, and
// setApprovalForAll of token collections).

#include "model/BigUInt.h"
#include "model/JsonValue.h"
#include "wallet/core/EvmTypes.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace quorvel {

class EvmRequestPreview {
public:
    enum class CallKind {
        none, // no call data: a plain payment
        unknown, // call data of another function, or of a known one that does not decode
        transfer, // transfer(address to, uint256 amount)
        approve, // approve(address spender, uint256 amount)
        transferFrom, // transferFrom(address from, address to, uint256 amount)
        setApprovalForAll, // setApprovalForAll(address operator, bool approved)
    };

    // An approval at or above this amount is treated as unlimited: no token has a supply near it,
    // so it hands over everything the account holds now and later.
    static const BigUInt& unlimitedThreshold();

    // Reads the request's transaction object as the wallet does before signing. `agentAddress` is
    // the agent's own EVM address. Throws AgentError: noWallet when that address is missing or not
    // an address; executionError "Invalid From Address" when "from" is missing, not text, not an
    // address or another account; "Invalid To Address" for a "to" that is missing, not text or not
    // an address; "Invalid Value" for a "value" that is present but not hexadecimal text of at most
    // 256 bits; "Invalid Data" for a "data" that is present but not hexadecimal bytes. Other members
    // ("gas", "nonce", "chainId", ...) are ignored.
    static EvmRequestPreview read(const JsonObject& txParams, const std::optional<QString>& agentAddress);

    const evm::Address& from() const { return m_from; }
    const evm::Address& to() const { return m_to; }
    const BigUInt& value() const { return m_value; }
    const evm::Bytes& data() const { return m_data; }

    CallKind callKind() const { return m_callKind; }
    // The first four bytes of the call data, when it has that many.
    std::optional<std::array<std::uint8_t, 4>> selector() const;
    // Decoded arguments of a known call: the owner whose tokens move (transferFrom), the recipient,
    // spender or operator, the amount (transfer, approve, transferFrom) and the switch
    // (setApprovalForAll).
    const std::optional<evm::Address>& callOwner() const { return m_callOwner; }
    const std::optional<evm::Address>& callTarget() const { return m_callTarget; }
    const BigUInt& callAmount() const { return m_callAmount; }
    bool callApproved() const { return m_callApproved; }
    // True for an approve of at least unlimitedThreshold() and for setApprovalForAll(…, true).
    bool grantsUnlimitedAccess() const;

private:
    void decodeCall();

    evm::Address m_from{};
    evm::Address m_to{};
    BigUInt m_value = 0;
    evm::Bytes m_data;
    CallKind m_callKind = CallKind::none;
    std::optional<evm::Address> m_callOwner;
    std::optional<evm::Address> m_callTarget;
    BigUInt m_callAmount = 0;
    bool m_callApproved = false;
};

} // namespace quorvel
