#pragma once
// One token of an agent's wallet, presented as a sheet over the agent's asset list: the token and
// its chain, the agent's amount and its value, Send and Receive, the (empty) transaction list with
// a link to the agent's account in the chain's block explorer. The sheet is also the root of a
// navigation stack: each WalletAssetRoute pushed onto its path shows that step's screen above the
// root, and popping returns to the step below. Ending the flow (the finish step's close) asks the
// owner to close the sheet with dismissRequested().
#include "model/Agent.h"
#include "ui/wallet/WalletAssetRoute.h"
#include "wallet/Wallet.h"
#include "wallet/WalletAsset.h"

#include <QDialog>
#include <QList>
#include <QUrl>

#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace quorvel {
class AppState;
}
namespace quorvel::kit {
class RemoteImageView;
}

namespace quorvel::wallet {

class WalletSheetTitle;

class WalletAssetView : public QDialog {
    Q_OBJECT
public:
    static constexpr int minimumSheetWidth = 600;
    static constexpr int idealSheetHeight = 480;

    WalletAssetView(AppState* state, AgentPtr agent, WalletPtr wallet, WalletAssetPtr asset, QWidget* parent = nullptr);

    AppState* state() const { return m_state; }
    const AgentPtr& agent() const { return m_agent; }
    const WalletPtr& wallet() const { return m_wallet; }
    const WalletAssetPtr& asset() const { return m_asset; }

    // The steps above the root, oldest first.
    const QList<WalletAssetRoute>& path() const { return m_path; }
    // Shows `route`'s screen above the current step.
    void push(const WalletAssetRoute& route);
    // Leaves the top step for the one below it; nothing at the root.
    void pop();
    // The screen of the top step (the root when the path is empty).
    QWidget* currentPage() const;
    // Ends the whole flow: the owner clears its selection and the sheet closes.
    void dismissFlow();

    // The card's amount ("~" while unknown) and value (empty when there is none).
    QString amountText() const;
    QString valueText() const;

    // The explorer page of the agent's account on the asset's chain, when the chain, the agent's
    // address and the chain's template give one that is a web page.
    std::optional<QUrl> explorerUrl() const;
    // `templateText` with every placeholder replaced by the encoded `value`; only an http or https
    // URL with a host counts.
    static std::optional<QUrl> explorerUrl(const QString& templateText, const QString& placeholder, const QString& value);
    // Opens explorerUrl() in the browser; nothing without one.
    void openExplorer();

Q_SIGNALS:
    // The flow ended from inside (the finish step): close the sheet.
    void dismissRequested();

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildRoot();
    QWidget* makePage(const WalletAssetRoute& route);
    void refreshFigures();
    void retranslate();

    AppState* m_state;
    AgentPtr m_agent;
    WalletPtr m_wallet;
    WalletAssetPtr m_asset;
    QList<WalletAssetRoute> m_path;
    QStackedWidget* m_stack;
    WalletSheetTitle* m_title = nullptr;
    kit::RemoteImageView* m_icon = nullptr;
    QLabel* m_symbol = nullptr;
    QLabel* m_chain = nullptr;
    QLabel* m_amount = nullptr;
    QLabel* m_value = nullptr;
    QPushButton* m_send = nullptr;
    QPushButton* m_receive = nullptr;
    QLabel* m_transactionsTitle = nullptr;
    QLabel* m_emptyTip = nullptr;
    QPushButton* m_explorer = nullptr;
};

} // namespace quorvel::wallet
