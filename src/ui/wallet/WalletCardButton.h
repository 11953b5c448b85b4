#pragma once
// A wallet card of the wallet screen: a symbol, a title over a tip, on a rounded card; the whole
// card is one button.
#include <QPushButton>

namespace quorvel::wallet {

class WalletCardButton : public QPushButton {
    Q_OBJECT
public:
    WalletCardButton(QString symbolName, QWidget* parent = nullptr);
    void setTexts(const QString& title, const QString& tip);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbolName;
    QString m_tip;
};

} // namespace quorvel::wallet
