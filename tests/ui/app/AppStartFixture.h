#pragma once
// The quorvel executable driven as a real process against the stand-in backend on 127.0.0.1 with
// its default script, in a home folder of its own inside a temporary folder. Nothing is started
// before the test asks: m_driver is ready to start the application.

#include "tour/AppDriver.h"

#include "standin/StandinScript.h"
#include "standin/StandinServer.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

namespace quorvel::test {

class AppStartFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        ASSERT_TRUE(m_server.start());
        const QString problem = standin::StandinScript::applyFile(
            m_server, qEnvironmentVariable("QUORVEL_SOURCE_DIR") + QStringLiteral("/tools/standin/default-script.json"));
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
        m_driver = std::make_unique<AppDriver>(m_temp.path(), m_server.baseUrl(), m_server.chatUrl());
        AppDriver::forgetSecrets();
    }

    void TearDown() override
    {
        if (m_driver)
            m_driver->stop();
        AppDriver::forgetSecrets();
    }

    QTemporaryDir m_temp;
    standin::StandinServer m_server;
    std::unique_ptr<AppDriver> m_driver;
};

} // namespace quorvel::test
