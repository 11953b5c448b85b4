#pragma once
// One row of a dropdown's option list: the option text, a spacer and the row's mark. The whole
// row takes the click.

#include "ui/kit/SymbolView.h"

#include <QWidget>

namespace quorvel::kit {

class SelectOptionRow : public QWidget {
    Q_OBJECT
public:
    // singleLine: the text is cut to one line; otherwise it wraps without limit.
    SelectOptionRow(const QString& option, bool singleLine, QWidget* parent = nullptr);

    const QString& option() const { return m_option; }
    SymbolView* mark() const { return m_mark; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return !m_singleLine; }
    int heightForWidth(int width) const override;

signals:
    // The row was clicked.
    void activated();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect textRect(int width) const;

    QString m_option;
    bool m_singleLine;
    bool m_pressed = false;
    SymbolView* m_mark;
};

} // namespace quorvel::kit
