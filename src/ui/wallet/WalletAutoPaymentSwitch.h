#pragma once
// A switch-style toggle: a rounded track, filled with the accent colour while on and outlined while
// off, and a round knob at its leading (off) or trailing (on) end. Space and a click toggle it.
#include <QAbstractButton>

namespace quorvel::wallet {

class WalletAutoPaymentSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit WalletAutoPaymentSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace quorvel::wallet
