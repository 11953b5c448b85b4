#pragma once
// Read-only text shown whole: it wraps anywhere a line is full (a key or a hex string has no
// spaces to break at), can be selected and copied, and is as tall as its lines, up to a bound
// past which it scrolls. Without a frame or a background of its own.

#include <QTextEdit>

namespace quorvel::kit {

class WrappingTextView : public QTextEdit {
    Q_OBJECT
public:
    explicit WrappingTextView(QWidget* parent = nullptr);

    // The tallest the view grows before it scrolls (no bound by default).
    void setMaximumTextHeight(int height);
    // The lines of the text as laid out at the current width, in order.
    QStringList shownLines() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_maximumTextHeight = QWIDGETSIZE_MAX;
};

} // namespace quorvel::kit
