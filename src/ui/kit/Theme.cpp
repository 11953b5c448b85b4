/*
 * Reduces the theme setting and the desktop's preference to one dark flag. A change of either runs
 * update(), which sets the application palette and emits changed() only when the flag flips. The
 * desktop's preference arrives over the session bus, from one asynchronous read and then from
 * change signals, and both routes end in setSystemPrefersDark. The bus is not used until
 * watchDesktop() is called.
 */
#include "ui/kit/Theme.h"

#include "ui/kit/Colors.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QGuiApplication>

namespace quorvel::kit {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString portalInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");

// The portal wraps the value in one or two variants depending on its version.
QVariant unwrap(QVariant value)
{
    // Peels at most three layers; a value that is not wrapped comes back as it is.
    for (int depth = 0; depth < 3 && value.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth)
        value = value.value<QDBusVariant>().variant();
    return value;
}

QPointer<Theme>& theInstance()
{
    // The guarded pointer turns null when the application deletes the object, so instance() never
    // returns a dangling one.
    static QPointer<Theme> instance;
    return instance;
}

} // namespace

Theme* Theme::instance()
{
    QPointer<Theme>& instance = theInstance();
    if (!instance)
        instance = new Theme(QCoreApplication::instance());
    return instance;
}

Theme::Theme(QObject* parent) : QObject(parent)
{
    // Assigned directly and before the connections, so construction does not trigger update().
    m_setting = quorvel::Theme::System;
    connect(this, &Theme::settingChanged, this, &Theme::update);
    connect(this, &Theme::systemPrefersDarkChanged, this, &Theme::update);
}

void Theme::update()
{
    bool dark = false;
    switch (m_setting) {
    case quorvel::Theme::Dark: dark = true; break;
    case quorvel::Theme::Light: dark = false; break;
    case quorvel::Theme::System: dark = m_systemPrefersDark; break;
    }
    // With the setting on Dark, for example, a desktop that turns dark too changes nothing
    // visible, so no listener repaints.
    if (dark == m_dark)
        return;
    // Stored before the palette and the signal go out, because listeners read isDark().
    m_dark = dark;
    // Without a GUI application there is no palette to set, but the flag and the signal still
    // work.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setPalette(palette(m_dark));
    Q_EMIT changed();
}

QPalette Theme::palette(bool dark)
{
    const auto c = [dark](const char* name) { return Colors::value(QString::fromLatin1(name), dark); };
    QPalette p;
    p.setColor(QPalette::Window, c("aSecondaryBackground"));
    p.setColor(QPalette::WindowText, c("aPrimary"));
    p.setColor(QPalette::Base, c("aBackground"));
    p.setColor(QPalette::AlternateBase, c("aListBackground"));
    p.setColor(QPalette::Text, c("aPrimary"));
    p.setColor(QPalette::Button, c("aBackground"));
    p.setColor(QPalette::ButtonText, c("aPrimary"));
    p.setColor(QPalette::BrightText, c("aWhite"));
    p.setColor(QPalette::PlaceholderText, c("aSecondary"));
    p.setColor(QPalette::Highlight, c("AccentColor"));
    p.setColor(QPalette::HighlightedText, QColor(Qt::white));
    p.setColor(QPalette::Link, c("aAccent"));
    p.setColor(QPalette::ToolTipBase, c("aBackground"));
    p.setColor(QPalette::ToolTipText, c("aPrimary"));
    p.setColor(QPalette::Light, c("aBackground"));
    p.setColor(QPalette::Midlight, c("aStroke"));
    p.setColor(QPalette::Mid, c("aStroke"));
    p.setColor(QPalette::Dark, c("aSecondary"));
    p.setColor(QPalette::Shadow, c("aStroke"));
    // These must follow the calls above: setColor without a group writes the role for all groups
    // and would overwrite the disabled colours.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, c("aSecondary"));
    return p;
}

void Theme::watchDesktop()
{
    if (m_watching)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Leaves m_watching false, so a later call can try again once a bus is there.
    if (!bus.isConnected())
        return;
    m_watching = true;
    // QtDBus maps bus signals onto slots by name only.
    if (!bus.connect(portalService, portalPath, portalInterface, QStringLiteral("SettingChanged"), this,
                     SLOT(onPortalSettingChanged(QDBusMessage))))
        qWarning("Theme: cannot follow the desktop's colour scheme: %s", qPrintable(bus.lastError().message()));
    // Read after subscribing, so a change that falls between the two steps is not lost.
    readPortal();
}

void Theme::readPortal()
{
    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, portalInterface, QStringLiteral("Read"));
    call << appearanceGroup << colorSchemeKey;
    // The call does not block the interface; the watcher is a child of this object and goes with
    // it if no answer has come.
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        // Scheduled first so that the error path frees the watcher as well.
        finished->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *finished;
        if (reply.isError())
            return; // no portal: the preference stays light
        const QVariant value = unwrap(reply.argumentAt(0));
        // A value that is not a number converts to 0 and so counts as light.
        setSystemPrefersDark(prefersDark(value.toUInt()));
    });
}

void Theme::onPortalSettingChanged(const QDBusMessage& message)
{
    const QVariantList arguments = message.arguments();
    // The portal sends this signal for other settings too. The size is tested first because the
    // indexing after it needs three arguments.
    if (arguments.size() != 3 || arguments[0].toString() != appearanceGroup || arguments[1].toString() != colorSchemeKey)
        return;
    setSystemPrefersDark(prefersDark(unwrap(arguments[2]).toUInt()));
}

} // namespace quorvel::kit
