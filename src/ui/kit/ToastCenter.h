#pragma once
// The one presenter of toasts. A toast floats in a frameless panel over the application's
// window (the active window, else the main window), never takes focus and lets clicks through;
// it slides in 20 px and fades in, stays for its duration counted from show(), and fades out.
// A newer toast replaces the one on screen at once; the fade-out of an older toast never hides
// a newer one, and a toast with no window to float over dismisses the one still up.

#include "state/ToastMessage.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <optional>

class QPropertyAnimation;
class QAbstractAnimation;
class QWidget;

namespace quorvel {
class AppState;
}

namespace quorvel::kit {

class ToastView;

enum class ToastPosition { Top, Bottom };

class ToastCenter : public QObject {
    Q_OBJECT
public:
    // The process-wide presenter (owned by the application object).
    static ToastCenter* shared();

    explicit ToastCenter(QObject* parent = nullptr);
    ~ToastCenter() override;

    // Shows the message over the host window for duration; replaces a toast on screen.
    void show(const ToastMessage& message, std::optional<ToastPosition> position = std::nullopt,
              std::chrono::milliseconds duration = ToastMessage::duration);
    // Fades the toast out over 0.2 s and hides the panel (nothing when none is up).
    void dismiss();
    // Shows every toast the state stores in its toastMessage.
    void follow(AppState* state);

    // The window used when no window of the application is active.
    void setMainWindow(QWidget* window) { m_mainWindow = window; }
    // The placement used when show() is given none (Bottom at first).
    ToastPosition position() const { return m_position; }
    void setPosition(ToastPosition position) { m_position = position; }

    // The panel (null before the first toast) and the message it shows; for tests and grabs.
    QWidget* panel() const { return m_panel; }
    std::optional<ToastMessage> current() const { return m_current; }
    // True while a toast is up (from show() until its fade-out has finished).
    bool isShowing() const { return m_current.has_value(); }
    // True while the toast on screen fades out.
    bool isFadingOut() const { return !m_fadeOut.isNull(); }

Q_SIGNALS:
    // A toast was put on screen (over host).
    void shown(const quorvel::ToastMessage& message);
    // The toast was taken off the screen.
    void dismissed(const quorvel::ToastMessage& message);

private:
    QWidget* hostWindow() const;
    void ensurePanel();
    void hideNow();
    void stopAnimations();

    ToastPosition m_position = ToastPosition::Bottom;
    QPointer<QWidget> m_mainWindow;
    QPointer<QWidget> m_panel;
    QPointer<ToastView> m_view;
    std::optional<ToastMessage> m_current;
    QTimer m_dismissTimer;
    QPointer<QAbstractAnimation> m_fadeIn;
    QPointer<QAbstractAnimation> m_fadeOut;
};

} // namespace quorvel::kit
