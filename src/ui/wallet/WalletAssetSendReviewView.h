#pragma once
// The review step of a transfer: the amount, the receiver and the fee once more, each with its
// value in the user's currency, the wallet password, and "Confirm", which sends. On success the
// finish step is pushed onto the asset screen's path, also when the review was closed while the
// send ran; on failure the error is toasted and the entries stay for another try.
//
// Whether a transfer of the agent on the asset's chain is being sent is the application state's,
// not this screen's: a review opened again while one runs shows the spinner and Confirm does
// nothing, so one review can never send twice.
#include "model/Agent.h"
#include "ui/wallet/WalletAssetRoute.h"
#include "ui/wallet/WalletAssetSendView.h"

#include <QPointer>
#include <QWidget>

class QLabel;

namespace quorvel {
class AppState;
}

namespace quorvel::wallet {

class WalletPasswordField;
class WalletPrimaryButton;
class WalletSheetTitle;

class WalletAssetSendReviewView : public QWidget {
    Q_OBJECT
public:
    // The review of `route` (a review route) sent from `agent`'s account. `push` receives the
    // finish route while `pathOwner` (the asset screen) exists, even after this screen is gone.
    WalletAssetSendReviewView(AppState* state, AgentPtr agent, WalletAssetRoute route, QObject* pathOwner, WalletRoutePush push,
                              QWidget* parent = nullptr);

    // Sends with the typed password; nothing when it is empty or a transfer of this agent on this
    // chain is already being sent.
    void confirm();
    // True while a transfer of this agent on this asset's chain is being sent.
    bool isProcessing() const;
    WalletPasswordField* passwordField() const { return m_password; }
    // The texts of the summary rows: amount and value, receiver, fee and value.
    QString amountText() const;
    QString amountValueText() const;
    QString feeText() const;
    QString feeValueText() const;

Q_SIGNALS:
    // The title row's close button: the owner pops this step.
    void closeRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void updateTexts();
    void updateProcessing();

    AppState* m_state;
    AgentPtr m_agent;
    WalletAssetRoute m_route;
    QPointer<QObject> m_pathOwner;
    WalletRoutePush m_push;

    WalletSheetTitle* m_title;
    QLabel* m_amountLabel;
    QLabel* m_amount;
    QLabel* m_amountValue;
    QLabel* m_toLabel;
    QLabel* m_to;
    QLabel* m_feeLabel;
    QLabel* m_fee;
    QLabel* m_feeValue;
    QLabel* m_sending;
    WalletPasswordField* m_password;
    WalletPrimaryButton* m_confirm;
};

} // namespace quorvel::wallet
