// Draws every screen and sheet of the catalog in the chosen languages and appearances into PNG
// files, over the stand-in backend's fixed data, on the offscreen platform:
//   quorvel-screens [--out DIR] [--only NAME,...] [--locales en,de] [--themes light,dark] [--contrast] [--list]
// Files are named <screen>-<locale>-<theme>.png, with an index.html that shows them all. Exits
// non-zero when a screen could not be drawn, or when something on it is cut off: a button's text
// clipped or cut with an ellipsis, a menu reaching past the window, a sheet taller than its window.
// With --contrast every check box, switch (on and off) and icon of each picture is measured against
// the colour around it, and a part below 3:1 counts as a failure.
#include "ContrastCheck.h"
#include "LayoutCheck.h"
#include "ScreenCatalog.h"
#include "ScreenStage.h"

#include "model/Types.h"
#include "state/AppState.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Icons.h"
#include "ui/kit/Theme.h"
#include "ui/kit/Translations.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTemporaryFile>

#include <cstdio>
#include <memory>
#include <optional>

using namespace quorvel;
using namespace quorvel::screens;

namespace {

std::optional<Language> languageOf(const QString& localeId)
{
    for (const Language language : allLanguages()) {
        if (localeIdentifier(language) == localeId)
            return language;
    }
    return std::nullopt;
}

void say(const QString& line)
{
    std::fprintf(stderr, "%s\n", qPrintable(line));
}

QString suffixOf(const QString& localeId, quorvel::Theme theme)
{
    return localeId + (theme == quorvel::Theme::Dark ? QStringLiteral("-dark") : QStringLiteral("-light"));
}

// A page that shows every picture of the run side by side, one row per screen.
void writeIndex(const QDir& out, const QList<Screen>& screens, const QStringList& localeIds, const QList<quorvel::Theme>& themes)
{
    QFile file(out.filePath(QStringLiteral("index.html")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return;
    QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Screens</title>"
                                  "<style>body{font-family:sans-serif;background:#888}td{vertical-align:top;padding:8px}"
                                  "img{max-width:520px;border:1px solid #444}</style></head><body><table>\n");
    for (const Screen& screen : screens) {
        html += QStringLiteral("<tr><th colspan=\"%1\" align=\"left\">%2</th></tr><tr>")
                    .arg(localeIds.size() * themes.size())
                    .arg(screen.name);
        for (const QString& localeId : localeIds) {
            for (const quorvel::Theme theme : themes) {
                const QString name = screen.name + QLatin1Char('-') + suffixOf(localeId, theme) + QStringLiteral(".png");
                html += QStringLiteral("<td>%1<br><a href=\"%2\"><img src=\"%2\"></a></td>").arg(suffixOf(localeId, theme), name);
            }
        }
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</table></body></html>\n");
    file.write(html.toUtf8());
}

// Whether window belongs to screen's widget tree (windows included, unlike isAncestorOf).
bool ownedBy(const QWidget* window, const QWidget* screen)
{
    for (const QWidget* w = window->parentWidget(); w; w = w->parentWidget()) {
        if (w == screen)
            return true;
    }
    return false;
}

// The screen, with the visible windows it owns drawn over it where they stand when overlays.
QPixmap picture(QWidget* screen, bool overlays)
{
    QPixmap out = screen->grab();
    if (!overlays)
        return out;
    QPainter painter(&out);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != screen && window->isVisible() && ownedBy(window, screen))
            painter.drawPixmap(screen->mapFromGlobal(window->mapToGlobal(QPoint(0, 0))), window->grab());
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform's own screen is narrower than the window: on a screen of a desktop's
    // size the menus open where they would over the window, not where that screen ends.
    QTemporaryFile screenConfig;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && screenConfig.open()) {
        screenConfig.write(R"({"screens": [{"name": "screens", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
                           R"( "logicalDpi": 96, "logicalBpi": 96, "dpr": 1}]})");
        screenConfig.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screenConfig.fileName()));
    }
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quorvel-screens"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws the screens of the application into PNG files."));
    parser.addHelpOption();
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Folder of the pictures."), QStringLiteral("dir"),
                                       QStringLiteral("build/screens"));
    const QCommandLineOption onlyOption(QStringLiteral("only"), QStringLiteral("Screens to draw (comma-separated)."),
                                        QStringLiteral("names"));
    const QCommandLineOption localesOption(QStringLiteral("locales"), QStringLiteral("Languages (comma-separated)."),
                                           QStringLiteral("ids"), QStringLiteral("en,de"));
    const QCommandLineOption themesOption(QStringLiteral("themes"), QStringLiteral("Appearances: light, dark."),
                                          QStringLiteral("names"), QStringLiteral("light,dark"));
    const QCommandLineOption scriptOption(QStringLiteral("script"), QStringLiteral("The stand-in script."),
                                          QStringLiteral("file"), QStringLiteral(QUORVEL_STANDIN_SCRIPT));
    const QCommandLineOption overlayOption(QStringLiteral("overlay"),
                                           QStringLiteral("A script applied over the stand-in script."), QStringLiteral("file"),
                                           QStringLiteral(QUORVEL_SCREENS_SCRIPT));
    const QCommandLineOption listOption(QStringLiteral("list"), QStringLiteral("Lists the screen names and exits."));
    const QCommandLineOption contrastOption(QStringLiteral("contrast"),
                                            QStringLiteral("Measures check boxes, switches and icons against their background."));
    parser.addOptions(
        {outOption, onlyOption, localesOption, themesOption, scriptOption, overlayOption, listOption, contrastOption});
    parser.process(app);

    QList<Screen> screens = ScreenCatalog::all();
    if (parser.isSet(listOption)) {
        for (const Screen& screen : screens)
            std::printf("%s\n", qPrintable(screen.name));
        return 0;
    }
    if (parser.isSet(onlyOption)) {
        const QStringList wanted = parser.value(onlyOption).split(QLatin1Char(','), Qt::SkipEmptyParts);
        QList<Screen> chosen;
        for (const QString& name : wanted) {
            auto it = std::find_if(screens.begin(), screens.end(), [&](const Screen& s) { return s.name == name; });
            if (it == screens.end()) {
                say(QStringLiteral("quorvel-screens: no screen named %1 (see --list)").arg(name));
                return 2;
            }
            chosen.append(*it);
        }
        screens = chosen;
    }
    QList<Language> languages;
    QStringList localeIds;
    for (const QString& id : parser.value(localesOption).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const auto language = languageOf(id);
        if (!language) {
            say(QStringLiteral("quorvel-screens: unknown language %1").arg(id));
            return 2;
        }
        languages.append(*language);
        localeIds.append(id);
    }
    QList<quorvel::Theme> themes;
    for (const QString& name : parser.value(themesOption).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (name == QStringLiteral("light"))
            themes.append(quorvel::Theme::Light);
        else if (name == QStringLiteral("dark"))
            themes.append(quorvel::Theme::Dark);
        else {
            say(QStringLiteral("quorvel-screens: unknown appearance %1").arg(name));
            return 2;
        }
    }
    const QDir out(parser.value(outOption));
    if (!QDir().mkpath(out.absolutePath())) {
        say(QStringLiteral("quorvel-screens: cannot make %1").arg(out.absolutePath()));
        return 1;
    }

    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    kit::Icons::initialize();
    kit::Fonts::applyDefault();

    ScreenStage stage;
    if (const QString problem = stage.start(parser.value(scriptOption), parser.value(overlayOption)); !problem.isEmpty()) {
        say(QStringLiteral("quorvel-screens: %1").arg(problem));
        return 1;
    }
    AppState* state = stage.state();

    int failures = 0;
    int written = 0;
    // Screen by screen, so the screens drawn before the wallet exists all see none.
    for (const Screen& screen : screens) {
        for (qsizetype l = 0; l < languages.size(); ++l) {
            state->setLanguage(languages[l]);
            kit::Translations::install(languages[l]);
            for (const quorvel::Theme theme : themes) {
                state->setTheme(theme);
                kit::Theme::instance()->setSetting(theme);
                const QString file
                    = out.filePath(screen.name + QLatin1Char('-') + suffixOf(localeIds[l], theme) + QStringLiteral(".png"));
                if (const QString problem = stage.ensureSession(); !problem.isEmpty()) {
                    say(QStringLiteral("quorvel-screens: %1").arg(problem));
                    return 1;
                }
                std::unique_ptr<QWidget> widget(screen.build(stage));
                if (!widget) {
                    say(QStringLiteral("quorvel-screens: %1 could not be built: %2").arg(screen.name, stage.lastProblem()));
                    ++failures;
                    continue;
                }
                if (screen.size.isValid())
                    widget->resize(screen.size);
                if (auto* dialog = qobject_cast<QDialog*>(widget.get()))
                    dialog->setModal(false);
                widget->show();
                bool ready = true;
                if (screen.ready)
                    ready = ScreenStage::settle([&] { return screen.ready(stage, widget.get()); }, 10000);
                // Let layouts, loaded images and the first animation frames come to rest.
                ScreenStage::pause(150);
                if (!ready)
                    say(QStringLiteral("quorvel-screens: %1 did not finish loading; drawn as it stands").arg(screen.name));
                const QPixmap drawn = picture(widget.get(), screen.overlays);
                const QRect window(widget->mapToGlobal(QPoint(0, 0)), widget->size());
                for (const QString& problem : LayoutCheck::problems(widget.get(), window)) {
                    say(QStringLiteral("quorvel-screens: %1 (%2): %3").arg(screen.name, suffixOf(localeIds[l], theme), problem));
                    ++failures;
                }
                if (parser.isSet(contrastOption)) {
                    // Measured without the windows drawn over the screen (a menu covers what is under it)
                    // and without the focus ring, which would pass for the background of what has
                    // the focus (a sheet opens with its first field focused).
                    if (QWidget* focus = widget->focusWidget())
                        focus->clearFocus();
                    const QImage measured = widget->grab().toImage();
                    for (const ContrastPart& part : ContrastCheck::measure(widget.get(), measured)) {
                        if (part.ratio >= ContrastCheck::minimumRatio)
                            continue;
                        say(QStringLiteral("quorvel-screens: %1 (%2): %3 stands out only %4:1 from its background")
                                .arg(screen.name, suffixOf(localeIds[l], theme), part.name)
                                .arg(part.ratio, 0, 'f', 2));
                        ++failures;
                    }
                }
                if (drawn.save(file)) {
                    ++written;
                } else {
                    say(QStringLiteral("quorvel-screens: cannot write %1").arg(file));
                    ++failures;
                }
                widget->hide();
            }
        }
    }
    writeIndex(out, screens, localeIds, themes);
    say(QStringLiteral("quorvel-screens: %1 pictures in %2").arg(written).arg(out.absolutePath()));
    return failures == 0 ? 0 : 1;
}
