/*
 * Keeps a single translator and its locale identifier in one function-local state that install()
 * replaces. The new catalog is loaded before the old one is removed, so a failed install leaves
 * the previous language working.
 */
#include "ui/kit/Translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QTranslator>

// The compiled catalogs live in a static library; naming its resource keeps it linked in.
static void initTranslationResources()
{
    // The macro declares an external function, so it has to be used outside any namespace.
    Q_INIT_RESOURCE(quorvel_translations);
}

namespace quorvel::kit {

namespace {

struct Installed {
    // The application object owns the translator; if it is deleted there, this turns null and
    // install() loads afresh even for the same locale.
    QPointer<QTranslator> translator;
    QString locale;
};

Installed& installed()
{
    static Installed state;
    return state;
}

} // namespace

QStringList Translations::locales()
{
    return {QStringLiteral("en"), QStringLiteral("zh-Hans"), QStringLiteral("de"), QStringLiteral("hi"), QStringLiteral("id"),
            QStringLiteral("ja"), QStringLiteral("ko"),      QStringLiteral("ru"), QStringLiteral("es"), QStringLiteral("vi")};
}

QString Translations::catalogPath(const QString& localeId)
{
    // Registration runs once, on the first call, so the path returned can be opened at once. "de"
    // gives ":/i18n/quorvel_de.qm".
    static const bool registered = [] {
        initTranslationResources();
        return true;
    }();
    (void)registered;
    return QStringLiteral(":/i18n/quorvel_") + localeId + QStringLiteral(".qm");
}

bool Translations::install(quorvel::Language language)
{
    return install(localeIdentifier(language));
}

bool Translations::install(const QString& localeId)
{
    Installed& state = installed();
    // Reinstalling the same catalog would send every widget a needless LanguageChange.
    if (state.translator && state.locale == localeId)
        return true;
    const QString path = catalogPath(localeId);
    if (!QFile::exists(path))
        return false;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(path)) {
        delete translator;
        return false;
    }
    if (state.translator) {
        QCoreApplication::removeTranslator(state.translator);
        delete state.translator;
    }
    QCoreApplication::installTranslator(translator);
    state.translator = translator;
    state.locale = localeId;
    return true;
}

QString Translations::current()
{
    return installed().locale;
}

} // namespace quorvel::kit
