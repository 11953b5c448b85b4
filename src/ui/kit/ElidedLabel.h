#pragma once
// A one-line label that gives way: it asks for no width of its own beyond a few characters and,
// when narrower than its text, draws the text cut with an ellipsis. Its text stays whole for
// tooltips, copying and screen readers.

#include <QLabel>

namespace quorvel::kit {

class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // The text as it is drawn at the label's width.
    QString shownText() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace quorvel::kit
