#pragma once
// Calls `then` once, right after the first paint of a widget of `window` for which `ready` holds
// (asked with the painted widget at each paint): the moment a window is first seen in a given
// state.

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace quorvel::bench {

class FirstPaint : public QObject {
public:
    FirstPaint(QWidget* window, std::function<bool(QWidget*)> ready, std::function<void()> then)
        : m_window(window), m_ready(std::move(ready)), m_then(std::move(then))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (!m_done && event->type() == QEvent::Paint && object->isWidgetType()
            && static_cast<QWidget*>(object)->window() == m_window && m_ready(static_cast<QWidget*>(object))) {
            m_done = true;
            qApp->removeEventFilter(this);
            // After this paint (and the rest of its pass) has finished.
            QTimer::singleShot(0, this, [this] { m_then(); });
        }
        return false;
    }

private:
    QWidget* m_window;
    std::function<bool(QWidget*)> m_ready;
    std::function<void()> m_then;
    bool m_done = false;
};

} // namespace quorvel::bench
