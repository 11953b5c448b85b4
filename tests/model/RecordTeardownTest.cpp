// Observable records are torn down on the main thread even when their last reference is dropped
// elsewhere.

#include "model/AgentSkill.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>

using namespace quorvel;

TEST(RecordTeardown, LastReferenceDroppedOnAnotherThread)
{
    auto skill = AgentSkill::create(1, "s");
    QThread* destroyedOn = nullptr;
    QObject::connect(skill.get(), &QObject::destroyed, [&] { destroyedOn = QThread::currentThread(); });
    QSignalSpy destroyed(skill.get(), &QObject::destroyed);

    std::thread worker([held = std::move(skill)]() mutable { held.reset(); });
    worker.join();
    EXPECT_EQ(destroyed.count(), 0); // handed to the main thread, not deleted on the worker
    EXPECT_TRUE(destroyed.wait(5000));
    EXPECT_EQ(destroyedOn, QCoreApplication::instance()->thread());
}
