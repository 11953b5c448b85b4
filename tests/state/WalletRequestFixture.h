#pragma once
// The agent operations' state (AgentOpsFixture) for agents' wallet requests: the local EVM node and
// the Solana runtime, started once for all the tests of a suite, listed as the state's two chains.

#include "state/AgentOpsFixture.h"

#include "support/TestWallet.h"
#include "wallet/core/Base58.h"
#include "wallet/core/SolanaInstructions.h"
#include "wallet/core/SolanaTransaction.h"
#include "wallet/evm/EvmTestNode.h"
#include "wallet/solana/SolanaPeer.h"

#include <cstdint>

namespace quorvel::test {

inline const QString kReceiver = QStringLiteral("0xfB6916095ca1df60bB79Ce92cE3Ea74c37c5d359");
inline constexpr std::uint64_t kSol = 1000000000ull;

// An eth_sendTransaction request of the transaction.
inline QJsonObject sendTransaction(const QJsonObject& transaction)
{
    return QJsonObject{{"method", "eth_sendTransaction"}, {"params", QJsonArray{transaction}}};
}

class WalletRequestFixture : public AgentOpsFixture {
protected:
    static void SetUpTestSuite()
    {
        s_node = EvmTestNode::start().release();
        s_solana = new SolanaPeer();
    }
    static void TearDownTestSuite()
    {
        delete s_node;
        delete s_solana;
        s_node = nullptr;
        s_solana = nullptr;
    }

    // Signs user 42 in with these agents listed and selects the first, m_agent.
    void selectFirstAgent(const QList<QJsonObject>& agents)
    {
        signIn(42);
        m_agent = listAgents(agents).first();
        m_state->setSelectedAgent(m_agent);
    }

    // Lists the local EVM node ("Local EVM") and the Solana runtime ("Local Solana") as the chains.
    void listLocalChains()
    {
        Blockchain evm;
        evm.chainId = s_node->chainId();
        evm.name = QStringLiteral("Local EVM");
        evm.primaryRpcUrl = s_node->rpcUrl();
        Blockchain solana;
        solana.chainId = QStringLiteral("solana:localnet");
        solana.name = QStringLiteral("Local Solana");
        solana.primaryRpcUrl = s_solana->endpoint().toString();
        m_state->setBlockchains({evm, solana});
    }

    // Lists a second EVM chain, eip155:5 ("Other"), after the local ones; nothing answers at its address.
    void listOtherEvmChain()
    {
        Blockchain other;
        other.chainId = QStringLiteral("eip155:5");
        other.name = QStringLiteral("Other");
        other.primaryRpcUrl = QStringLiteral("http://127.0.0.1:9");
        QList<Blockchain> chains = m_state->blockchains();
        chains.append(other);
        m_state->setBlockchains(chains);
    }

    // A new wallet sealed with kPassword; m_evm and m_sol are m_agent's addresses in it.
    void createWallet()
    {
        runTask(m_state->createWallet(std::nullopt, kPassword, m_agent));
        m_evm = *m_state->wallet()->address(WalletChainType::eip155, m_agent->id());
        m_sol = *m_state->wallet()->address(WalletChainType::solana, m_agent->id());
    }

    // A Base58 transaction paying `lamports` from the agent to a new account, which it returns.
    QString solanaTransfer(std::uint64_t lamports, solana::PublicKey* receiver = nullptr)
    {
        const TestKeyPair to = TestKeyPair::generate();
        if (receiver)
            *receiver = to.publicKey;
        const solana::PublicKey agent = *solana::publicKeyFromBase58(m_sol.toStdString());
        solana::Transaction transaction;
        transaction.message
            = solana::compileLegacyMessage(agent, std::vector{solana::systemTransfer(agent, to.publicKey, lamports)},
                                           runTask(s_solana->client().getLatestBlockhash()));
        transaction.signatures.resize(1);
        return QString::fromStdString(crypto::base58Encode(solana::serializeTransaction(transaction)));
    }

    static inline EvmTestNode* s_node = nullptr;
    static inline SolanaPeer* s_solana = nullptr;
    AgentPtr m_agent;
    QString m_evm;
    QString m_sol;
};

} // namespace quorvel::test
