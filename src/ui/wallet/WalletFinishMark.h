#pragma once
// The finish step's success mark, 96 px square: a faint accent track, the accent ring drawn from
// the top clockwise up to ringProgress, and a check mark at checkOpacity, scaled by checkScale
// about its centre.
#include <QWidget>

namespace quorvel::wallet {

class WalletFinishMark : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qreal ringProgress READ ringProgress WRITE setRingProgress)
    Q_PROPERTY(qreal checkOpacity READ checkOpacity WRITE setCheckOpacity)
    Q_PROPERTY(qreal checkScale READ checkScale WRITE setCheckScale)
public:
    // The scale the check mark starts from.
    static constexpr qreal initialCheckScale = 0.82;

    explicit WalletFinishMark(QWidget* parent = nullptr);

    qreal ringProgress() const { return m_ringProgress; }
    void setRingProgress(qreal value);
    qreal checkOpacity() const { return m_checkOpacity; }
    void setCheckOpacity(qreal value);
    qreal checkScale() const { return m_checkScale; }
    void setCheckScale(qreal value);
    // Back to an empty ring and a hidden, shrunken check mark.
    void reset();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_ringProgress = 0;
    qreal m_checkOpacity = 0;
    qreal m_checkScale = initialCheckScale;
};

} // namespace quorvel::wallet
