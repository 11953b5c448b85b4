#pragma once
// One token row of an agent's asset list: the token's icon, symbol and chain, the agent's amount
// and, when amount and price are known, its value in the user's currency. The whole row is one
// click target. Figures are read from the observed asset and the state on every change; while the
// list holds another agent's balances (or none yet) the amount shows "~".
#include "model/Agent.h"
#include "wallet/WalletAsset.h"

#include <QWidget>

class QLabel;

namespace quorvel {
class AppState;
}
namespace quorvel::kit {
class RemoteImageView;
}

namespace quorvel::wallet {

class WalletAssetRow : public QWidget {
    Q_OBJECT
public:
    WalletAssetRow(AppState* state, AgentPtr agent, WalletAssetPtr asset, QWidget* parent = nullptr);

    const WalletAssetPtr& asset() const { return m_asset; }
    // The amount text ("~" while unknown) and the value text (empty when there is none).
    QString amountText() const;
    QString valueText() const;
    // Re-reads the figures from the asset, the user and the state.
    void refresh();

Q_SIGNALS:
    void clicked(const quorvel::WalletAssetPtr& asset);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    AppState* m_state;
    AgentPtr m_agent;
    WalletAssetPtr m_asset;
    kit::RemoteImageView* m_icon;
    QLabel* m_symbol;
    QLabel* m_chain;
    QLabel* m_amount;
    QLabel* m_value;
    bool m_hovered = false;
};

} // namespace quorvel::wallet
