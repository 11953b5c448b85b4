#pragma once
// One word of a recovery phrase in the backup grid: its number ("1.") and the word on one line,
// the word shrinking down to 0.8 of its size before it is cut, on a rounded outlined card.
#include <QWidget>

namespace quorvel::wallet {

class WalletWordCell : public QWidget {
    Q_OBJECT
public:
    WalletWordCell(int position, QString word, QWidget* parent = nullptr);
    QString number() const { return QString::number(m_position + 1) + QLatin1Char('.'); }
    QString word() const { return m_word; }
    QSize sizeHint() const override { return {120, 36}; }
    QSize minimumSizeHint() const override { return {40, 36}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_position;
    QString m_word;
};

} // namespace quorvel::wallet
