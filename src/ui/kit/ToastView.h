#pragma once
// The look of one toast: the message's text on a rounded plate, white on red for an error,
// the background colour on the primary colour otherwise. The text is never wrapped.

#include "state/ToastMessage.h"

#include <QWidget>

class QLabel;

namespace quorvel::kit {

class ToastView : public QWidget {
    Q_OBJECT
public:
    explicit ToastView(const ToastMessage& message, QWidget* parent = nullptr);

    const ToastMessage& message() const { return m_message; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyColors();

    ToastMessage m_message;
    QLabel* m_label;
};

} // namespace quorvel::kit
