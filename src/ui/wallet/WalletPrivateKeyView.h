#pragma once
// The sheet that reveals one agent's private key (EVM or Solana) after the wallet password, with
// a copy button. The chain is chosen before Confirm and taken as it stood then; once a key is
// shown the sheet only closes. The key lives only in the sheet and goes with it.
#include "model/Agent.h"
#include "ui/wallet/WalletSheet.h"
#include "wallet/WalletChainType.h"

class QLabel;

namespace quorvel::kit {
class WrappingTextView;
} // namespace quorvel::kit
class QStackedWidget;
class QToolButton;

namespace quorvel::wallet {

class WalletPrivateKeyView : public WalletSheet {
    Q_OBJECT
public:
    static constexpr QSize sheetSize{560, 420};
    WalletPrivateKeyView(AppState* state, AgentPtr agent, QWidget* parent = nullptr);

    WalletChainType chainType() const { return m_chainType; }
    void setChainType(WalletChainType type);
    WalletPasswordField* passwordField() const { return m_password; }
    // The revealed key, empty until one is shown.
    QString privateKey() const { return m_privateKey; }
    // The name a chain family is shown with ("EVM", "Solana").
    static QString displayName(WalletChainType type);

protected:
    void retranslate() override;
    void done(int result) override;

private:
    void confirm();

    AgentPtr m_agent;
    WalletChainType m_chainType = WalletChainType::eip155;
    QStackedWidget* m_layouts;
    QLabel* m_chainLabel;
    QToolButton* m_chainMenu;
    WalletPasswordField* m_password;
    WalletPrimaryButton* m_confirm;
    kit::WrappingTextView* m_keyBox;
    QToolButton* m_copy;
    QString m_privateKey;
};

} // namespace quorvel::wallet
