#pragma once
// What an agent's wallet tab shows once the wallet holds the agent's accounts: a balance card with
// the agent's total in the user's currency and a menu of the agent's wallet actions (auto-payment,
// for a desktop agent of this installation only, and private-key export), then one row per listed
// token with the agent's amount and its value. A row opens that token's sheet.
//
// While shown it keeps the figures current: a refresh when it is shown, when its agent changes and
// every 10 s; hiding it stops the timer. The same step uploads the wallet's addresses for the
// agent when the backend records others: never an empty address, and at most once per agent each
// time the view is shown, so two installations do not overwrite each other every 10 s. All of this
// work is silent: failures go to the debug output.
#include "model/Agent.h"
#include "wallet/Wallet.h"
#include "wallet/WalletAsset.h"

#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <optional>
#include <utility>

class QAction;
class QLabel;
class QMenu;
class QToolButton;
class QVBoxLayout;

namespace quorvel {
class AppState;
}

namespace quorvel::wallet {

class WalletAssetView;

class WalletAssetsView : public QWidget {
    Q_OBJECT
public:
    static constexpr int refreshIntervalMs = 10000;

    WalletAssetsView(AppState* state, AgentPtr agent, WalletPtr wallet, QWidget* parent = nullptr);

    const AgentPtr& agent() const { return m_agent; }
    // Shows another agent; a different agent's figures show "~" until its own refresh lands.
    void setAgent(AgentPtr agent);

    // One refresh step: balances and prices for the agent, and the address upload when due.
    void refreshStep();
    // Whether the periodic refresh runs (only while the view is shown).
    bool isRefreshTimerActive() const { return m_timer.isActive(); }
    // How often the shown view refreshes (refreshIntervalMs unless changed).
    std::chrono::milliseconds refreshInterval() const { return m_timer.intervalAsDuration(); }
    void setRefreshInterval(std::chrono::milliseconds interval) { m_timer.setInterval(interval); }

    // The card's total ("~" without one) and the currency code beside it (empty without a total).
    QString totalText() const;
    QString currencyText() const;

    // The addresses to record for the agent: the wallet's two, when they differ from the
    // agent's recorded ones and neither is empty; nothing otherwise.
    static std::optional<std::pair<QString, QString>> addressesToUpload(const Wallet& wallet, const Agent& agent);
    // Whether the menu offers auto-payment: a desktop agent run by this installation.
    bool offersAutoPayment() const;

    // The token sheet (for the row's asset), the auto-payment sheet and the key export sheet.
    void openAsset(const WalletAssetPtr& asset);
    void openAutoPayment();
    void openExportPrivateKey();
    // The open token sheet, if any.
    WalletAssetView* assetSheet() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuildRows();
    void refreshTotal();
    void refreshMenu();
    void uploadAddresses();
    void retranslate();

    AppState* m_state;
    AgentPtr m_agent;
    WalletPtr m_wallet;
    QTimer m_timer;
    // Agents whose addresses were uploaded since the view was last shown.
    QSet<qint64> m_uploadedAgents;
    QPointer<WalletAssetView> m_assetSheet;
    QObject* m_agentBindings = nullptr;

    QLabel* m_balanceTitle;
    QToolButton* m_menuButton;
    QMenu* m_menu;
    QAction* m_autoPayment;
    QAction* m_autoPaymentDivider;
    QAction* m_exportPrivateKey;
    QLabel* m_total;
    QLabel* m_currency;
    QLabel* m_tokensTitle;
    QWidget* m_rows;
    QVBoxLayout* m_rowsLayout;
};

} // namespace quorvel::wallet
