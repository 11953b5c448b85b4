#pragma once
// An indeterminate spinner in the accent colour with an optional message under it (shown
// verbatim), padded on all edges.

#include <QTimer>
#include <QWidget>

#include <optional>

class QLabel;

namespace quorvel::kit {

class Spinner;

class LoadingView : public QWidget {
    Q_OBJECT
public:
    explicit LoadingView(std::optional<QString> message = std::nullopt, int padding = 0, QWidget* parent = nullptr);

    // The message label (null when there is no message).
    QLabel* messageLabel() const { return m_message; }

private:
    QLabel* m_message = nullptr;
};

// A spinning arc in a colour set, turning while it is visible.
class Spinner : public QWidget {
    Q_OBJECT
public:
    explicit Spinner(QWidget* parent = nullptr, int diameter = 20, QString colorName = QStringLiteral("aAccent"));
    QSize sizeHint() const override { return {m_diameter, m_diameter}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int m_diameter;
    QString m_colorName;
    int m_angle = 0;
    QTimer m_timer;
};

} // namespace quorvel::kit
