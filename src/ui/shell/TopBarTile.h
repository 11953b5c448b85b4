#pragma once
// A square tile of the top bar's action group: an 18 x 18 picture with 6 px around it on a
// rounded plate, optionally led by a short notice with a divider (the balance warning) and marked
// with a red dot at its top trailing corner (something waits for the user).

#include "model/AssetCatalog.h"

#include <QAbstractButton>
#include <QIcon>

namespace quorvel {

class TopBarTile : public QAbstractButton {
    Q_OBJECT
public:
    explicit TopBarTile(QWidget* parent = nullptr);

    // The picture, drawn at 18 x 18 (tint it through the icon).
    void setPicture(const QIcon& picture);
    // A notice in front of the picture (empty text: none); the tile widens to carry it.
    void setNotice(const QString& text, const ColorResource* color);
    const QString& notice() const { return m_notice; }
    const ColorResource* noticeColor() const { return m_noticeColor; }
    // The red dot at the top trailing corner.
    void setDot(bool dot);
    bool hasDot() const { return m_dot; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr int side = 30;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int noticeWidth() const;

    QIcon m_picture;
    QString m_notice;
    const ColorResource* m_noticeColor = nullptr;
    bool m_dot = false;
};

} // namespace quorvel
