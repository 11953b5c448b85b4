#include "ui/kit/Fonts.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPointer>
#include <QThread>

#include <memory>
#include <utility>
#include <vector>

namespace quorvel::kit {

QStringList Fonts::families()
{
    return {QStringLiteral("Inter"), QStringLiteral("Noto Sans"), QStringLiteral("Noto Sans Devanagari"),
        QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans CJK KR"),
        QStringLiteral("DejaVu Sans")};
}

QFont Fonts::make(int pixelSize, QFont::Weight weight)
{
    QFont font;
    font.setFamilies(families());
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

QFont Fonts::semibold30() { return make(30, QFont::DemiBold); }
QFont Fonts::semibold24() { return make(24, QFont::DemiBold); }
QFont Fonts::semibold18() { return make(18, QFont::DemiBold); }
QFont Fonts::semibold16() { return make(16, QFont::DemiBold); }
QFont Fonts::semibold14() { return make(14, QFont::DemiBold); }
QFont Fonts::medium14() { return make(14, QFont::Medium); }
QFont Fonts::regular14() { return make(14, QFont::Normal); }
QFont Fonts::regular12() { return make(12, QFont::Normal); }
QFont Fonts::semibold12() { return make(12, QFont::DemiBold); }
QFont Fonts::medium12() { return make(12, QFont::Medium); }
QFont Fonts::regular10() { return make(10, QFont::Normal); }

void Fonts::applyDefault()
{
    QGuiApplication::setFont(regular14());
}

namespace {

// Main thread only: whether the worker's read has yet to be announced, and the work waiting for it.
struct DatabaseLoad {
    std::unique_ptr<QThread> worker;
    bool pending = false;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> waiting;
};

DatabaseLoad& databaseLoad()
{
    static DatabaseLoad load;
    return load;
}

void databaseLoaded()
{
    DatabaseLoad& load = databaseLoad();
    load.pending = false;
    const auto waiting = std::exchange(load.waiting, {});
    for (const auto& [context, work] : waiting) {
        if (context)
            work();
    }
}

} // namespace

void Fonts::loadDatabaseInBackground(std::function<void()> read)
{
    DatabaseLoad& load = databaseLoad();
    if (load.pending)
        return;
    if (load.worker)
        load.worker->wait();
    if (!read)
        read = [] { QFontDatabase::families(); };
    load.pending = true;
    load.worker.reset(QThread::create([read = std::move(read)] {
        read();
        QMetaObject::invokeMethod(qApp, &databaseLoaded, Qt::QueuedConnection);
    }));
    load.worker->start();
}

void Fonts::waitForDatabase()
{
    if (const auto& worker = databaseLoad().worker)
        worker->wait();
}

void Fonts::whenDatabaseLoaded(QObject* context, std::function<void()> work)
{
    DatabaseLoad& load = databaseLoad();
    if (load.pending) {
        load.waiting.emplace_back(context, std::move(work));
        return;
    }
    QMetaObject::invokeMethod(context, std::move(work), Qt::QueuedConnection);
}

} // namespace quorvel::kit
