/*
 * Turns errors into display text. Each concrete class maps its kind to a fixed phrase or to the
 * text it was built with, and both what() and errorDescription() reach that mapping through the
 * virtual description().
 */
#include "model/Errors.h"

namespace quorvel {

const char* Error::what() const noexcept
{
    // Building the text can throw, which would terminate the program in a noexcept function, so a
    // literal stands in. The pointer returned otherwise belongs to m_what and holds only until the
    // next what() call or the object's destruction.
    try {
        m_what = description().toStdString();
    } catch (...) {
        return "error";
    }
    return m_what.c_str();
}

QString APIError::description() const
{
    switch (m_kind) {
    case Kind::Server: return m_text;
    case Kind::Unauthorized: return QStringLiteral("Unauthorized");
    case Kind::Unknown: return QStringLiteral("Unknown error");
    }
    return QString();
}

QString AgentError::description() const
{
    switch (m_kind) {
    case Kind::ExecutionError: return m_text;
    case Kind::InvalidZentrovaDirectory: return QStringLiteral("Invalid Zentrova Directory");
    case Kind::InvalidAgentFile: return QStringLiteral("Invalid Agent File");
    case Kind::InvalidEnvFile: return QStringLiteral("Invalid Env File");
    case Kind::Timeout: return QStringLiteral("Request timeout");
    case Kind::InvalidUser: return QStringLiteral("Invalid user");
    case Kind::NoWallet: return QStringLiteral("No Wallet");
    case Kind::InvalidMnemonics: return QStringLiteral("Invalid Mnemonics");
    case Kind::InsufficientBalance: return QStringLiteral("Insufficient Balance");
    case Kind::InsufficientFee: return QStringLiteral("Insufficient handling fees");
    case Kind::IncorrectPassword: return QStringLiteral("Incorrect password");
    case Kind::Unknown: return QStringLiteral("Unknown error");
    }
    return QString();
}

QString errorDescription(const std::exception& error)
{
    // Exceptions outside our hierarchy offer only bytes, which are read as UTF-8.
    if (const auto* e = dynamic_cast<const Error*>(&error))
        return e->description();
    return QString::fromUtf8(error.what());
}

} // namespace quorvel
