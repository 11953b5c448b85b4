#pragma once
// The send form's fee picker: one cell per fee level in list order, sharing the width, the chosen
// level outlined in the accent colour. A cell shows the level's name and its fee in the paying
// token ("0.000021 ETH", up to 9 fraction digits, system locale).
#include "wallet/WalletFee.h"

#include <QList>
#include <QWidget>

#include <optional>

namespace quorvel::wallet {

class WalletAssetFeeSelector : public QWidget {
    Q_OBJECT
public:
    explicit WalletAssetFeeSelector(QWidget* parent = nullptr);

    // Shows `fees` with `selected` chosen (matched by level).
    void setFees(const QList<WalletFee>& fees, const std::optional<WalletFee>& selected);
    const QList<WalletFee>& fees() const { return m_fees; }
    // The text of the cell of `key` ("Standard\n0.00021 ETH"); empty when not shown.
    QString cellText(WalletFee::Key key) const;
    // The rectangle of the cell at `index`.
    QRect cellRect(int index) const;

    QSize sizeHint() const override;

Q_SIGNALS:
    // A cell was clicked.
    void feeClicked(const quorvel::WalletFee& fee);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    static QString levelName(WalletFee::Key key);
    static QString amountText(const WalletFee& fee);

    QList<WalletFee> m_fees;
    std::optional<WalletFee::Key> m_selected;
};

} // namespace quorvel::wallet
