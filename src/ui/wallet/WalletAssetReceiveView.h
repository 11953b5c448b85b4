#pragma once
// The receive step of an asset's navigation stack: the agent's address on the asset's chain as a
// QR code and as text, with a button that copies it. No network call, no wallet change; the
// address comes from the agent's record in the local keystore and is read afresh on every
// refresh(), never kept.
#include "model/Agent.h"
#include "wallet/Wallet.h"
#include "wallet/WalletAsset.h"

#include <QWidget>

#include <optional>

class QLabel;
class QToolButton;

namespace quorvel {
class AppState;
}

namespace quorvel::wallet {

class WalletSheetTitle;

class WalletAssetReceiveView : public QWidget {
    Q_OBJECT
public:
    WalletAssetReceiveView(AppState* state, AgentPtr agent, WalletPtr wallet, WalletAssetPtr asset, QWidget* parent = nullptr);

    // The bare address shown (no chain prefix), or nothing when the chain or the agent's record
    // gives none.
    std::optional<QString> address() const;
    // Re-reads the address and redraws the QR code and the address row.
    void refresh();
    // Copies the shown address as plain text and shows the "Copied" toast; nothing without one.
    void copyAddress();

Q_SIGNALS:
    // The title row's close button: the owner pops this step.
    void closeRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    AppState* m_state;
    AgentPtr m_agent;
    WalletPtr m_wallet;
    WalletAssetPtr m_asset;
    WalletSheetTitle* m_title;
    QWidget* m_details;
    QLabel* m_qrCode;
    QWidget* m_qrDivider;
    QLabel* m_addressLabel;
    QLabel* m_address;
    QToolButton* m_copy;
};

} // namespace quorvel::wallet
