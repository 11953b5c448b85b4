#include "ui/kit/AfterPaint.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace quorvel::kit {

namespace {

class PaintWatch : public QObject {
public:
    PaintWatch(QWidget* widget, QObject* context, std::function<void()> work)
        : QObject(widget), m_context(context), m_work(std::move(work))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued behind the paint, which is done (and shown) before the queue is read again.
            if (m_context)
                QMetaObject::invokeMethod(m_context, std::move(m_work), Qt::QueuedConnection);
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QObject> m_context;
    std::function<void()> m_work;
};

} // namespace

void afterNextPaint(QWidget* widget, QObject* context, std::function<void()> work)
{
    if (!widget->window()->isVisible()) {
        QMetaObject::invokeMethod(context, std::move(work), Qt::QueuedConnection);
        return;
    }
    new PaintWatch(widget, context, std::move(work));
    // A widget already painted as it stands would not be painted again by itself.
    widget->update();
}

} // namespace quorvel::kit
