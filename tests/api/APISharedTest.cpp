// The shared client: made once on first use (here from another thread), on the environment's
// endpoints, and usable from the main thread.
#include "api/APIManager.h"
#include "model/Constants.h"
#include "standin/StandinReply.h"
#include "standin/StandinServer.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QThread>

using namespace quorvel;
using quorvel::standin::StandinReply;
using quorvel::standin::StandinServer;

TEST(APIManagerShared, MadeOnceFromAnyThreadOnTheEnvironmentsEndpoints)
{
    StandinServer server;
    ASSERT_TRUE(server.start());
    // Read once, at the constants' first use.
    qputenv("QUORVEL_API_BASE_URL", server.baseUrl().toString().toUtf8());
    server.setReply("GET", "/v1/app/bootstrap",
                    StandinReply::json(
                        R"({"code":0,"msg":"","data":{"latest_version":"2.0.0","runtime_version":"1.0.0","deprecated":false}})"));

    APIManager* madeElsewhere = nullptr;
    std::unique_ptr<QThread> thread(QThread::create([&] { madeElsewhere = &APIManager::shared(); }));
    thread->start();
    ASSERT_TRUE(thread->wait(10000));
    EXPECT_EQ(madeElsewhere, &APIManager::shared());
    EXPECT_EQ(APIManager::shared().apiBaseURL(), Constants::apiBaseURL());
    EXPECT_EQ(APIManager::shared().ssoBaseURL(), Constants::ssoBaseURL());
    EXPECT_EQ(APIManager::shared().userAgent(), Constants::userAgent());

    EXPECT_EQ(quorvel::test::runTask(APIManager::shared().fetchBootstrap()).latestVersion, "2.0.0");
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].header("User-Agent"), Constants::userAgent().toUtf8());
}
