// The baseline of the start-up benchmark: a plain Qt Widgets program that shows one empty window
// of the application's default size and links nothing but Qt Widgets. It reports as the
// benchmark's children do: "PAINTED" and the moment on its first paint, then, once the window has
// settled, its peak resident memory as "PEAK_KIB <n>", and quits. With --text the window holds one
// label of one line instead (an agent's name), painted in the desktop's default font: the least
// that any window showing text must do on top of the empty one (read the font list, open a font,
// shape and draw its glyphs).
#include "support/FirstPaint.h"
#include "support/ProcessMemory.h"
#include "support/StartupRun.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1056, 640);
    QLabel* label = nullptr;
    if (argc > 1 && QByteArray(argv[1]) == "--text") {
        label = new QLabel(QStringLiteral("Research agent"), &window);
        label->move(24, 24);
    }
    quorvel::bench::FirstPaint painted(
        &window, [label](QWidget* painted) { return !label || painted == label; },
        [] {
            std::printf("PAINTED %lld\n", quorvel::bench::startup::monotonicNanoseconds());
            std::fflush(stdout);
            QTimer::singleShot(quorvel::bench::startup::kSettleMs, qApp, [] {
                std::printf("PEAK_KIB %lld\n", static_cast<long long>(quorvel::bench::peakResidentKiB()));
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        });
    window.show();
    return app.exec();
}
