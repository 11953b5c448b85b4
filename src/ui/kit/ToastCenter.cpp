/*
 * Presents one toast at a time in a panel that is created once and reused. show() ends the
 * previous toast, builds a new view, places the panel against the host window, then starts the
 * fade-in and the dismissal timer. The timer leads to dismiss(), whose fade-out finishes in
 * hideNow(). m_current is the mark that a toast is up, while the two animation pointers tell which
 * phase is running and clear themselves when an animation is deleted.
 */
#include "ui/kit/ToastCenter.h"

#include "state/AppState.h"
#include "ui/kit/ToastView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGraphicsOpacityEffect>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

namespace quorvel::kit {

namespace {

constexpr int hostMargin = 60;
constexpr int slideDistance = 20;
constexpr int fadeInMs = 250;
constexpr int fadeOutMs = 200;

} // namespace

ToastCenter* ToastCenter::shared()
{
    // The application object owns the presenter; once it has deleted it, the QPointer reads null
    // instead of dangling.
    static QPointer<ToastCenter> instance;
    if (!instance)
        instance = new ToastCenter(QCoreApplication::instance());
    return instance;
}

ToastCenter::ToastCenter(QObject* parent) : QObject(parent)
{
    m_dismissTimer.setSingleShot(true);
    // A coarse timer may fire several per cent early: a toast stays its whole duration.
    m_dismissTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_dismissTimer, &QTimer::timeout, this, &ToastCenter::dismiss);
}

ToastCenter::~ToastCenter()
{
    // Animations go first because the slide moves the panel. The panel has no parent widget, so it
    // is deleted here by hand.
    stopAnimations();
    delete m_panel;
}

void ToastCenter::follow(AppState* state)
{
    // Clearing the state's message does not take the toast down; its own timer does. The position
    // is passed explicitly, so setPosition() has no effect on these toasts.
    connect(state, &AppState::toastMessageChanged, this, [this, state] {
        if (state->toastMessage())
            show(*state->toastMessage(), ToastPosition::Bottom, ToastMessage::duration);
    });
}

QWidget* ToastCenter::hostWindow() const
{
    // The panel itself is ruled out, or a toast could be placed relative to an earlier one.
    QWidget* active = QApplication::activeWindow();
    if (active && active != m_panel && active->isVisible())
        return active;
    if (m_mainWindow && m_mainWindow->isVisible())
        return m_mainWindow;
    return nullptr;
}

void ToastCenter::ensurePanel()
{
    if (m_panel)
        return;
    // A frameless tool window that never takes focus and passes clicks through.
    auto* panel = new QWidget(nullptr,
                              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
                                  | Qt::WindowTransparentForInput | Qt::NoDropShadowWindowHint);
    panel->setObjectName(QStringLiteral("toast.panel"));
    panel->setAttribute(Qt::WA_TranslucentBackground);
    panel->setAttribute(Qt::WA_ShowWithoutActivating);
    panel->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    m_panel = panel;
}

void ToastCenter::stopAnimations()
{
    // stop() on a DeleteWhenStopped animation only schedules its deletion. Deleting it here clears
    // the pointer at once, which the m_fadeOut test in dismiss() relies on.
    if (m_fadeIn) {
        m_fadeIn->stop();
        delete m_fadeIn;
    }
    if (m_fadeOut) {
        // Stopping drops its completion, so an old fade-out never hides a newer toast.
        m_fadeOut->stop();
        delete m_fadeOut;
    }
}

void ToastCenter::hideNow()
{
    stopAnimations();
    if (m_panel)
        m_panel->hide();
    if (m_current) {
        // Copied and reset before the signal, so a slot sees isShowing() as false, and a toast it
        // shows in response is not wiped afterwards.
        const ToastMessage old = *m_current;
        m_current.reset();
        Q_EMIT dismissed(old);
    }
}

void ToastCenter::show(const ToastMessage& message, std::optional<ToastPosition> position, std::chrono::milliseconds duration)
{
    const ToastPosition placement = position.value_or(m_position);
    // Stopped before the host check, so the early return leaves no timer running.
    m_dismissTimer.stop();
    QWidget* host = hostWindow();
    if (!host) {
        // Nothing to float over: do not leave an earlier toast up without its dismissal.
        hideNow();
        return;
    }
    ensurePanel();
    // Must come before the old view is deleted: the fade drives an effect that the view owns.
    stopAnimations();
    if (m_current) {
        const ToastMessage old = *m_current;
        m_current.reset();
        Q_EMIT dismissed(old);
    }
    delete m_view;
    m_view = new ToastView(message, m_panel);
    // The fades run on the content: not every window system can fade a whole window.
    auto* opacity = new QGraphicsOpacityEffect(m_view);
    opacity->setOpacity(0.0);
    m_view->setGraphicsEffect(opacity);
    m_panel->layout()->addWidget(m_view);
    m_panel->adjustSize();
    // adjustSize() caps a window at two thirds of the screen, so the view's full hint is applied
    // after it. The placement below reads this size.
    m_panel->resize(m_view->sizeHint());

    const QRect frame = host->frameGeometry();
    const QSize size = m_panel->size();
    // QRect's right and bottom are one less than the true edge, hence the + 1. For a host at (100,
    // 100) of 800 x 600 and a toast of 200 x 36 at the bottom, x = 499 + 1 - 100 = 400 and y = 699
    // + 1 - 60 - 36 = 604; the slide starts at y = 624.
    const int x = frame.center().x() + 1 - size.width() / 2;
    const int y = placement == ToastPosition::Bottom ? frame.bottom() + 1 - hostMargin - size.height() : frame.top() + hostMargin;
    const QPoint target(x, y);
    const QPoint start = target + QPoint(0, placement == ToastPosition::Bottom ? slideDistance : -slideDistance);
    m_panel->move(start);
    m_panel->show();
    m_panel->raise();
    m_current = message;

    auto* group = new QParallelAnimationGroup(this);
    auto* fade = new QPropertyAnimation(opacity, "opacity", group);
    fade->setDuration(fadeInMs);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    auto* slide = new QPropertyAnimation(m_panel, "pos", group);
    slide->setDuration(fadeInMs);
    slide->setStartValue(start);
    slide->setEndValue(target);
    group->addAnimation(fade);
    group->addAnimation(slide);
    m_fadeIn = group;
    group->start(QAbstractAnimation::DeleteWhenStopped);

    // The duration includes the fade-in. With 3000 ms the toast is opaque from 250 ms, starts to
    // fade at 3000 ms and is hidden at about 3200 ms.
    m_dismissTimer.start(duration);
    Q_EMIT shown(message);
}

void ToastCenter::dismiss()
{
    if (!m_panel || !m_current)
        return;
    // A second call during the fade-out must not restart it.
    if (m_fadeOut)
        return;
    if (m_fadeIn) {
        m_fadeIn->stop();
        delete m_fadeIn;
    }
    auto* opacity = m_view ? qobject_cast<QGraphicsOpacityEffect*>(m_view->graphicsEffect()) : nullptr;
    if (!opacity) {
        hideNow();
        return;
    }
    auto* fade = new QPropertyAnimation(opacity, "opacity", this);
    fade->setDuration(fadeOutMs);
    // Starts from the opacity reached so far, so a toast dismissed halfway through its fade-in
    // does not flash to full strength.
    fade->setStartValue(opacity->opacity());
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, this, [this] {
        // Cleared first, because hideNow() calls stopAnimations(), which would otherwise delete
        // this animation while it is still emitting finished.
        m_fadeOut = nullptr;
        hideNow();
    });
    m_fadeOut = fade;
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace quorvel::kit
