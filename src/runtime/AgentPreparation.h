#pragma once
// What the preparation of a desktop agent's run needs and what it gives back, in plain values:
// the backend's runtime description of the agent, its skills with their SKILL.md texts and module
// settings, and the agent's wallet keys.

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace quorvel {

// The variables the preparation sets from the application's own values, whatever the runtime or a
// skill gives: the wallet keys, the browser's paths and the runtime's Python folder.
struct AgentOwnVariables {
    static inline const QString evmPrivateKey = QStringLiteral("CRYPTOWALLET_PRIVATE_KEY");
    static inline const QString solanaPrivateKey = QStringLiteral("CRYPTOWALLET_SOLANA_PRIVATE_KEY");
    static inline const QString chromiumDataPath = QStringLiteral("CHROMIUM_DATA_PATH");
    static inline const QString chromiumExecutablePath = QStringLiteral("CHROMIUM_EXECUTABLE_PATH");
    static inline const QString pythonFolder = QStringLiteral("ZENTROVA_PYTHON");

    static QStringList names()
    {
        return {evmPrivateKey, solanaPrivateKey, chromiumDataPath, chromiumExecutablePath, pythonFolder};
    }
};

// One skill of the agent as the preparation writes and reads it.
struct AgentSkillSetup {
    qint64 id = 0;
    // The text of the skill's SKILL.md.
    QString markdown;
    // Each module of the skill's workflow, in order: its env, then its setting data.
    QList<QPair<QMap<QString, QString>, QMap<QString, QString>>> modules;
};

// The agent's own wallet keys, as they go into its environment.
struct AgentWalletKeys {
    // The EVM private key as lower-case hexadecimal without "0x".
    std::optional<QString> evmPrivateKey;
    // The Solana private key in Base58.
    std::optional<QString> solanaPrivateKey;
};

struct AgentPreparation {
    qint64 agentId = 0;
    // The runtime description from the backend: environment entries, and files (relative path
    // to the Base64 text of the content).
    QMap<QString, QString> runtimeEnv;
    QMap<QString, QString> runtimeFiles;
    QList<AgentSkillSetup> skills;
    AgentWalletKeys walletKeys;
    // The environment the agent starts from: the part of the application's own that agents get
    // (AgentsManager::agentBaseEnvironment).
    QMap<QString, QString> baseEnvironment;
};

// The agent's folder and the environment of its process.
struct PreparedAgent {
    QString folder;
    QMap<QString, QString> environment;
};

} // namespace quorvel
