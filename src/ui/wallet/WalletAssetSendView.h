#pragma once
// The send step of an asset's navigation stack: the amount and the receiving address, the fee
// levels of that transfer (estimated 600 ms after the last edit of either field, standard chosen)
// and "Preview", which checks everything locally and pushes the review step. It sends nothing and
// changes no wallet data; its errors are one red line beside "Preview", never a toast.
//
// An edit of the amount or the address forgets the fee levels and the chosen level at once, and
// clears a tip left by a Preview check (an estimate's error stays until an estimate succeeds), so
// Preview only ever goes ahead with fees estimated for exactly what is typed.
#include "model/Agent.h"
#include "model/Decimal.h"
#include "ui/wallet/WalletAssetRoute.h"
#include "wallet/Wallet.h"
#include "wallet/WalletAsset.h"
#include "wallet/WalletFee.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTimer;

namespace quorvel {
class AppState;
}
namespace quorvel::kit {
class FilledButton;
}

namespace quorvel::wallet {

class WalletAssetFeeSelector;
class WalletSheetTitle;

// How a step pushes the next route onto the asset screen's path.
using WalletRoutePush = std::function<void(const WalletAssetRoute&)>;

class WalletAssetSendView : public QWidget {
    Q_OBJECT
public:
    // Quiet time after the last edit before the fee levels are estimated.
    static constexpr int estimateDelayMs = 600;

    // The form for `asset` of `wallet`, paid from `agent`'s account; Preview hands the review
    // route to `push`.
    WalletAssetSendView(AppState* state, AgentPtr agent, WalletPtr wallet, WalletAssetPtr asset, WalletRoutePush push,
                        QWidget* parent = nullptr);
    ~WalletAssetSendView() override;

    // The typed amount, when it reads as an amount of the token in the system locale.
    const std::optional<Decimal>& amount() const { return m_amount; }
    // The receiving address exactly as typed.
    QString address() const;
    // The fee levels of the last applied estimate (empty while none applies).
    const QList<WalletFee>& fees() const { return m_fees; }
    // The level Preview uses.
    const std::optional<WalletFee>& selectedFee() const { return m_selectedFee; }
    // True from the start of an estimate until a result for the current inputs arrives.
    bool isLoading() const { return m_loading; }
    // The red line beside Preview.
    const std::optional<QString>& errorTip() const { return m_errorTip; }

    // Chooses the fee level `key` of the shown levels (nothing when it is not shown).
    void selectFee(WalletFee::Key key);
    // Runs the checks in order and pushes the review step when all pass; the first failing check
    // sets the tip. Does nothing while a tip is shown, while fees are being estimated or while a
    // transfer of this agent on this chain is being sent.
    void preview();

Q_SIGNALS:
    // The title row's close button: the owner returns to the asset screen.
    void closeRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void amountEdited();
    void addressEdited();
    void inputsChanged();
    void estimate();
    void applyEstimate(const QString& address, const Decimal& amount, const QList<WalletFee>& fees);
    void failEstimate(const QString& address, const Decimal& amount, const QString& error);
    bool isStale(const QString& address, const Decimal& amount) const;
    void setLoading(bool loading);
    void setErrorTip(std::optional<QString> tip, bool fromCheck);
    void setFees(QList<WalletFee> fees, std::optional<WalletFee> selected);
    void updateBalanceLine();
    void updatePreviewButton();

    AppState* m_state;
    AgentPtr m_agent;
    WalletPtr m_wallet;
    WalletAssetPtr m_asset;
    WalletRoutePush m_push;
    std::optional<Decimal> m_amount;
    QList<WalletFee> m_fees;
    std::optional<WalletFee> m_selectedFee;
    bool m_loading = false;
    std::optional<QString> m_errorTip;
    bool m_tipFromCheck = false;

    WalletSheetTitle* m_title;
    QLabel* m_amountLabel;
    QLineEdit* m_amountField;
    QLabel* m_symbol;
    QLabel* m_fiat;
    QLabel* m_balance;
    QLabel* m_addressLabel;
    QPlainTextEdit* m_addressField;
    QWidget* m_feeBlock;
    QLabel* m_feeLabel;
    WalletAssetFeeSelector* m_feeSelector;
    QLabel* m_tip;
    kit::FilledButton* m_preview;
    QTimer* m_debounce;
    QObject* m_assetWatch;
};

} // namespace quorvel::wallet
