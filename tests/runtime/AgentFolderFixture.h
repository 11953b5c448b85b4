#pragma once
// The runtime host over real parts for the tests of agents' folders: an agents manager whose data
// directory lies in a temporary folder, with the stand-in backend on 127.0.0.1 as its API.

#include "api/APIManager.h"
#include "runtime/AgentsManager.h"

#include "standin/StandinServer.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace quorvel::test {

class AgentFolderFixture : public ::testing::Test {
protected:
    // The data directory is `dataFolder` (a relative path) inside the temporary folder.
    explicit AgentFolderFixture(const QString& dataFolder) : m_dataFolder(dataFolder) {}

    void SetUp() override
    {
        ASSERT_TRUE(m_serving);
        m_api.setLogSink([](const QByteArray&) {});
    }

    QString temp(const QString& relative) const { return m_temp.path() + QLatin1Char('/') + relative; }
    QString dataDirectory() const { return temp(m_dataFolder); }
    QString path(const QString& relative) const { return dataDirectory() + QLatin1Char('/') + relative; }

    // Answers the upload ticket with `ticketCode` and takes the package's upload into the stand-in.
    void scriptUpload(int ticketCode = 0)
    {
        const QByteArray body
            = QStringLiteral(R"({"code":%1,"msg":"ticket","data":{"upload_url":"%2","file_url":"%3",)"
                             R"("expires_at":"2026-12-16T10:00:00Z","method":"PUT","max_size":0,"size":0}})")
                  .arg(ticketCode)
                  .arg(m_server.url("/store/package.zip?sig=1").toString(), m_server.url("/files/package.zip").toString())
                  .toUtf8();
        m_server.setReply("POST", "/v1/user/upload", standin::StandinReply::json(body));
        m_server.setReply("PUT", "/store/package.zip", standin::StandinReply::bytes({}, 200));
    }

    QTemporaryDir m_temp;
    const QString m_dataFolder;
    standin::StandinServer m_server;
    const bool m_serving = m_server.start();
    APIManager m_api{m_server.baseUrl(), m_server.baseUrl(), QStringLiteral("quorvel/1.0")};
    AgentsManager m_manager{dataDirectory(), m_api};
};

} // namespace quorvel::test
