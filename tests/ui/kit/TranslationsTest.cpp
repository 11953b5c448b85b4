// The string catalogs: every key that the shell's screens look up has a translation in all ten
// locales, the areas' catalogs agree on their keys, and installing a language relabels widgets.
#include "ui/kit/Translations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QWidget>
#include <QXmlStreamReader>

using namespace quorvel::kit;

namespace {

// The tests read the .ts, .cpp and .h files themselves, so this variable must point at the source
// tree when they run. Unset, it gives an empty string, which the first test asserts against before
// it builds a path.
QString sourceDir()
{
    return qEnvironmentVariable("QUORVEL_SOURCE_DIR");
}

// id -> translation of one .ts file; an empty translation or an unfinished one counts as missing.
QHash<QString, QString> readCatalog(const QString& path)
{
    QHash<QString, QString> entries;
    QFile file(path);
    // A file that cannot be opened adds no failure here. The empty map shows up in the callers
    // instead, as missing keys or an empty catalog.
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    QXmlStreamReader xml(&file);
    // Kept across loop turns, because the id sits on the message element and the text in its
    // translation child. A message without an id resets it to empty, so its translation is not
    // filed under the previous message's id.
    QString id;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("message"))
            id = xml.attributes().value(QLatin1String("id")).toString();
        if (xml.isStartElement() && xml.name() == QLatin1String("translation")) {
            const bool unfinished = xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            // This moves the reader on to the closing tag, so the type attribute has to be read
            // first. A child element inside the translation raises a reader error, which the check
            // after the loop reports.
            const QString text = xml.readElementText();
            if (!id.isEmpty() && !unfinished && !text.trimmed().isEmpty())
                entries.insert(id, text);
        }
    }
    // The loop also ends at an XML error, so only this check tells a broken file from one read to
    // its end. The entries found before the error are still returned.
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return entries;
}

// Every qtTrId("Key") in the sources under the folders.
QSet<QString> keysUsedIn(const QStringList& folders)
{
    QSet<QString> keys;
    // Only keys written as literals are found, also when the call breaks the line before the
    // quote. The backslash before the last quote keeps the raw string from ending there early.
    const QRegularExpression call(QStringLiteral(R"(qtTrId\(\s*"([A-Za-z0-9_]+)\")"));
    for (const QString& folder : folders) {
        QStringList files;
        // An entry may name a single file. The directory iterator finds nothing under such a path,
        // so the file is added by hand.
        if (QFileInfo(sourceDir() + u'/' + folder).isFile())
            files.append(sourceDir() + u'/' + folder);
        QDirIterator it(sourceDir() + u'/' + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(it.next());
        for (const QString& path : files) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            for (const auto& match : call.globalMatch(text))
                keys.insert(match.captured(1));
        }
    }
    return keys;
}

} // namespace

TEST(Translations, EveryShellKeyIsTranslatedInAllTenLocales)
{
    ASSERT_FALSE(sourceDir().isEmpty());
    const QSet<QString> used
        = keysUsedIn({QStringLiteral("src/ui/shell"), QStringLiteral("src/app"), QStringLiteral("src/ui/kit/FooterView.cpp"),
                      QStringLiteral("src/ui/kit/ToastCenter.cpp")});
    // With no sources found, the loops below would have nothing to check and would pass.
    ASSERT_GT(used.size(), 10);
    for (const QString& locale : Translations::locales()) {
        SCOPED_TRACE(locale.toStdString());
        // A key may live in any of the three areas, so they are merged before the lookup.
        // Unfinished and blank translations were dropped on reading and therefore count as missing
        // here.
        QHash<QString, QString> merged;
        for (const QString& area : {QStringLiteral("core"), QStringLiteral("shell"), QStringLiteral("account")})
            merged.insert(readCatalog(sourceDir() + QStringLiteral("/translations/%1/%2.ts").arg(area, locale)));
        for (const QString& key : used)
            EXPECT_TRUE(merged.contains(key)) << "missing " << key.toStdString();
    }
}

TEST(Translations, EachAreaHasTheSameKeysInEveryLocale)
{
    for (const QString& area : {QStringLiteral("core"), QStringLiteral("shell"), QStringLiteral("account")}) {
        // English is the reference for the area. Comparing whole sets catches a key that a locale
        // lacks as well as one that it has in excess.
        const QHash<QString, QString> english = readCatalog(sourceDir() + QStringLiteral("/translations/%1/en.ts").arg(area));
        // Without this, catalogs that all failed to open would compare equal as empty sets.
        ASSERT_FALSE(english.isEmpty()) << area.toStdString();
        for (const QString& locale : Translations::locales()) {
            const QHash<QString, QString> other
                = readCatalog(sourceDir() + QStringLiteral("/translations/%1/%2.ts").arg(area, locale));
            // Each call of keys() builds a new list, so the lists are named to let begin and end
            // come from the same one.
            const QStringList a = english.keys();
            const QStringList b = other.keys();
            EXPECT_EQ(QSet<QString>(a.begin(), a.end()), QSet<QString>(b.begin(), b.end()))
                << area.toStdString() << "/" << locale.toStdString();
        }
        // English is a real translation, not the key.
        EXPECT_EQ(english.value(QStringLiteral("Sign_In"), QStringLiteral("Sign in")), QStringLiteral("Sign in"));
    }
}

TEST(Translations, InstallingALanguageRelabelsWidgets)
{
    // The text starts empty and is set only in the event handler, so a correct label proves that
    // the event arrived, for the first language too.
    struct Relabelled : QWidget {
        int changes = 0;
        QString text;
        void changeEvent(QEvent* event) override
        {
            if (event->type() == QEvent::LanguageChange) {
                ++changes;
                text = qtTrId("Sign_In");
            }
            QWidget::changeEvent(event);
        }
    } widget;

    const struct {
        const char* locale;
        const char* signIn;
    } cases[] = {{"en", "Sign in"}, {"de", "Anmelden"}, {"zh-Hans", "登录"}, {"hi", "साइन इन करें"}, {"ja", "サインイン"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Translations::install(QString::fromLatin1(c.locale))) << c.locale;
        // Qt queues the language change for top-level widgets, so the label may still be in the
        // previous language until the queue is emptied.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(Translations::current(), QString::fromLatin1(c.locale));
        // Looks the key up directly, while the next check goes through the widget's event.
        // Together they tell a wrong catalog from a change that was not announced.
        EXPECT_EQ(qtTrId("Sign_In"), QString::fromUtf8(c.signIn));
        EXPECT_EQ(widget.text, QString::fromUtf8(c.signIn)) << "the widget heard of the change";
    }
    // Every compiled catalog is built in.
    for (const QString& locale : Translations::locales())
        EXPECT_TRUE(QFile::exists(Translations::catalogPath(locale))) << locale.toStdString();

    // An unknown locale keeps the installed catalog.
    const int before = widget.changes;
    EXPECT_FALSE(Translations::install(QStringLiteral("xx")));
    // Empties the queue so that an event sent in spite of the refusal would be counted below. The
    // last language of the table, Japanese, must still be current.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Translations::current(), QStringLiteral("ja"));
    EXPECT_EQ(widget.changes, before);
    // The installed language is shared by the whole process, so English is put back for the tests
    // that follow.
    Translations::install(QStringLiteral("en"));
}

namespace {

// Every catalog of one locale, merged (area by area, as the build compiles them).
QHash<QString, QString> allOf(const QString& locale)
{
    QHash<QString, QString> merged;
    // The filter is a whole file name, such as "de.ts", so one file per area folder matches,
    // whatever the areas are called. If two areas share a key, the one read last wins.
    QDirIterator it(sourceDir() + QStringLiteral("/translations"), {locale + QStringLiteral(".ts")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        merged.insert(readCatalog(it.next()));
    return merged;
}

} // namespace

TEST(Translations, GermanSpeaksToTheUserInOneFormOnly)
{
    const QHash<QString, QString> german = allOf(QStringLiteral("de"));
    // An empty or nearly empty catalog would pass the loop below without showing anything.
    ASSERT_GT(german.size(), 100);
    // The polite forms: "Ihr…"/"Ihnen" anywhere, "Sie" anywhere but where a sentence starts (there it
    // may be "they" or "it").
    const QRegularExpression polite(QStringLiteral(R"(\b(Ihnen|Ihr|Ihre|Ihren|Ihrem|Ihrer|Ihres)\b|[^.:;!?\s]\s+Sie\b)"));
    // For example, "Geben Sie den Code ein" fails, because a letter stands before the space and
    // "Sie". "Fertig. Sie ist da" passes, because a full stop stands there, and so does a text
    // that begins with "Sie".
    for (auto it = german.cbegin(); it != german.cend(); ++it)
        EXPECT_FALSE(polite.match(it.value()).hasMatch()) << it.key().toStdString() << ": " << it.value().toStdString();
}

TEST(Translations, TheCopyrightLineIsTranslatedInEveryOtherLanguage)
{
    const QString english = allOf(QStringLiteral("en")).value(QStringLiteral("Copyright"));
    // A missing key gives an empty string, which would make the comparisons below meaningless.
    ASSERT_FALSE(english.isEmpty());
    for (const QString& locale : Translations::locales()) {
        if (locale != QStringLiteral("en")) {
            // The English line is the fallback value, so a locale without the key compares equal
            // and fails just like one that copied the English text.
            EXPECT_NE(allOf(locale).value(QStringLiteral("Copyright"), english), english) << locale.toStdString();
        }
    }
}
