#pragma once
// The approval sheet of an agent's transaction request. Nothing is approved blind: it shows the
// network with its chain id (a menu when the request leaves the choice to the user), the agent's
// account that signs, and what the wallet read from the request: on EVM chains the recipient, the
// value in the native coin and the call data (none, or its length, function selector and bytes,
// with token transfers, approvals and collection-wide approvals decoded and unlimited grants
// flagged); on Solana the fee payer and each instruction's program, with SOL and token transfers
// decoded. The agent's own explanation is shown in the agent's row, as the agent's words. The fee is
// not estimated here: it is set when sending. The wallet password and a chosen chain enable Confirm.

#include "model/Blockchain.h"
#include "state/AgentWalletRequests.h"
#include "ui/chat/ChatWalletSheet.h"
#include "wallet/EvmRequestPreview.h"
#include "wallet/SolanaRequestPreview.h"
#include "wallet/WalletAsset.h"

#include <optional>

class QComboBox;
class QLabel;

namespace quorvel {

class ChatTransactionSheet : public ChatWalletSheet {
    Q_OBJECT
public:
    // What the sheet shows: exactly one of evm and solana is set.
    using Request = WalletSignTx;

    explicit ChatTransactionSheet(Request request, QWidget* parent = nullptr);

    // The chain the transaction goes to: the chosen one, else the only one offered, else none.
    std::optional<Blockchain> effectiveChain() const;
    // Chooses the chain at `index` of the offered ones (the chain menu's action).
    void selectChain(int index);

    // The call data as the sheet describes it, for the chain (its listed tokens name amounts).
    static QString evmCallDescription(const EvmRequestPreview& preview, const std::optional<Blockchain>& chain,
                                      const WalletAssetList& assets);
    // The value in the chain's native coin ("1.5 ETH").
    static QString evmValueText(const EvmRequestPreview& preview, const std::optional<Blockchain>& chain,
                                const WalletAssetList& assets);
    // The instructions, one numbered line each, with their programs and decoded transfers.
    static QString solanaDescription(const SolanaRequestPreview& preview, const WalletAssetList& assets);

private:
    void refresh();

    Request m_request;
    std::optional<int> m_selected;
    QComboBox* m_chainMenu = nullptr;
    QLabel* m_to = nullptr;
    QLabel* m_value = nullptr;
};

} // namespace quorvel
