#pragma once
// The last step of a transfer: a ring that fills and a check mark that springs in, the note that
// the transaction was submitted, and a link to it in the chain's block explorer (http and https
// pages only, the hash encoded into the address). Without an explorer page the hash is shown as
// selectable text. Its close button ends the whole asset flow.
#include "wallet/WalletAsset.h"

#include <QString>
#include <QUrl>
#include <QWidget>

#include <optional>

class QLabel;
class QParallelAnimationGroup;
class QPushButton;

namespace quorvel {
class AppState;
}

namespace quorvel::wallet {

class WalletSheetTitle;
class WalletFinishMark;

class WalletAssetSendFinishView : public QWidget {
    Q_OBJECT
public:
    WalletAssetSendFinishView(AppState* state, WalletAssetPtr asset, QString txHash, QWidget* parent = nullptr);

    // The explorer page of `txHash` from `templateUrl` (every "{$tx}" replaced by the encoded
    // hash); nothing for a missing template, one that does not parse, or one that is not an
    // absolute http or https address.
    static std::optional<QUrl> explorerUrl(const std::optional<QString>& templateUrl, const QString& txHash);

    // The link's page, when there is one.
    const std::optional<QUrl>& url() const { return m_url; }
    // Opens the explorer page in the default browser (nothing without one).
    void openExplorer();
    // The animated mark (its ring and check values, for the owner and tests).
    WalletFinishMark* successMark() const { return m_mark; }

Q_SIGNALS:
    // The close button: the owner closes the whole asset sheet.
    void dismissRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void startAnimation();

    AppState* m_state;
    WalletAssetPtr m_asset;
    QString m_txHash;
    std::optional<QUrl> m_url;

    WalletSheetTitle* m_title;
    WalletFinishMark* m_mark;
    QLabel* m_submitted;
    QPushButton* m_link;
    QLabel* m_hash;
    QParallelAnimationGroup* m_animation = nullptr;
};

} // namespace quorvel::wallet
