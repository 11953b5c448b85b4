#pragma once
// The appearance of the interface: light or dark, from the theme setting or, for "System", from
// the desktop's colour-scheme preference (the settings portal's org.freedesktop.appearance
// color-scheme; no portal means light). Widgets connect to changed() and repaint; the
// application palette follows on its own.

#include "model/Observable.h"
#include "model/Types.h"

#include <QObject>
#include <QPalette>
#include <QPointer>

#include <QDBusMessage>

namespace quorvel::kit {

class Theme : public QObject {
    Q_OBJECT
    // The user's choice: System, Dark or Light.
    QV_PROPERTY(quorvel::Theme, setting, setSetting)
    // The desktop's preference as last read from the portal (false when there is no portal).
    QV_PROPERTY(bool, systemPrefersDark, setSystemPrefersDark)

public:
    // The one appearance object of the process, made on first use and owned by the application.
    static Theme* instance();

    // True when the interface paints with the dark values of the colour table.
    bool isDark() const { return m_dark; }

    // Reads the desktop's preference once and follows its changes; safe to call more than once.
    // Without a session bus or a portal the preference stays light.
    void watchDesktop();

    // The palette built from the colour table for the given appearance.
    static QPalette palette(bool dark);

    // The portal's color-scheme value (0 none, 1 dark, 2 light) as a dark preference.
    static bool prefersDark(uint colorScheme) { return colorScheme == 1; }

public Q_SLOTS:
    // The portal's SettingChanged signal (group, key, value), taken as the whole message.
    void onPortalSettingChanged(const QDBusMessage& message);

Q_SIGNALS:
    // The effective appearance changed (isDark() holds the new value).
    void changed();

private:
    explicit Theme(QObject* parent);
    void update();
    void readPortal();

    bool m_dark = false;
    bool m_watching = false;
};

} // namespace quorvel::kit
