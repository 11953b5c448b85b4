#pragma once
// The wallet screens' fixture: a real AppState over the stand-in and the private Secret Service
// (AgentOpsFixture, asset prices from the stand-in too), and a shown window that hosts the screens
// and their sheets.

#include "state/AgentOpsFixture.h"

#include <QTest>
#include <QWidget>

#include <memory>

namespace quorvel::test {

class WalletScreenFixture : public AgentOpsFixture {
protected:
    void SetUp() override
    {
        AgentOpsFixture::SetUp();
        m_host = std::make_unique<QWidget>();
        m_host->resize(800, 600);
        m_host->show();
    }
    void TearDown() override
    {
        m_host.reset();
        // A refresh still in flight would outlive the network it waits on.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !m_state->isRefreshingWalletAssets(); }, 60000));
        AgentOpsFixture::TearDown();
    }

    // A desktop agent of this machine.
    AgentPtr agent(qint64 id) const { return decodeAgent(agentJson(id, AgentHostType::Desktop, m_state->hostId())); }

    std::unique_ptr<QWidget> m_host;
};

} // namespace quorvel::test
