#pragma once
// The error kinds reported to the user, thrown by asynchronous operations.
//
// Every error of the application derives from quorvel::Error, whose description() is the text the
// user sees. The texts of APIError and AgentError are fixed English texts, shown as they are in
// every interface language.

#include <QString>

#include <exception>
#include <string>

namespace quorvel {

class Error : public std::exception {
public:
    // The user-visible text.
    virtual QString description() const = 0;
    const char* what() const noexcept override;

private:
    mutable std::string m_what;
};

// Failures of the backend and of the token price service.
class APIError : public Error {
public:
    enum class Kind { Server, Unauthorized, Unknown };

    static APIError server(QString text) { return APIError(Kind::Server, std::move(text)); }
    static APIError unauthorized() { return APIError(Kind::Unauthorized, {}); }
    static APIError unknown() { return APIError(Kind::Unknown, {}); }

    Kind kind() const { return m_kind; }
    // The payload of server(); empty for the other kinds.
    const QString& text() const { return m_text; }
    QString description() const override;

    // Same kind, and for server() the same text (case-sensitive).
    bool operator==(const APIError& other) const { return m_kind == other.m_kind && m_text == other.m_text; }

private:
    APIError(Kind kind, QString text) : m_kind(kind), m_text(std::move(text)) {}
    Kind m_kind;
    QString m_text;
};

// Failures of the local agent runtime and of the wallet. It has no equality: it is only thrown and
// described; kind() exists so that callers and tests can tell what happened.
class AgentError : public Error {
public:
    enum class Kind {
        ExecutionError,
        InvalidZentrovaDirectory,
        InvalidAgentFile,
        InvalidEnvFile,
        Timeout,
        InvalidUser,
        NoWallet,
        InvalidMnemonics,
        InsufficientBalance,
        InsufficientFee,
        IncorrectPassword,
        Unknown,
    };

    static AgentError executionError(QString text) { return AgentError(Kind::ExecutionError, std::move(text)); }
    static AgentError invalidZentrovaDirectory() { return AgentError(Kind::InvalidZentrovaDirectory); }
    static AgentError invalidAgentFile() { return AgentError(Kind::InvalidAgentFile); }
    static AgentError invalidEnvFile() { return AgentError(Kind::InvalidEnvFile); }
    static AgentError timeout() { return AgentError(Kind::Timeout); }
    static AgentError invalidUser() { return AgentError(Kind::InvalidUser); }
    static AgentError noWallet() { return AgentError(Kind::NoWallet); }
    static AgentError invalidMnemonics() { return AgentError(Kind::InvalidMnemonics); }
    static AgentError insufficientBalance() { return AgentError(Kind::InsufficientBalance); }
    static AgentError insufficientFee() { return AgentError(Kind::InsufficientFee); }
    static AgentError incorrectPassword() { return AgentError(Kind::IncorrectPassword); }
    static AgentError unknown() { return AgentError(Kind::Unknown); }

    Kind kind() const { return m_kind; }
    QString description() const override;

private:
    explicit AgentError(Kind kind, QString text = {}) : m_kind(kind), m_text(std::move(text)) {}
    Kind m_kind;
    QString m_text;
};

// The user-visible text of any exception: description() for our errors, what() otherwise.
QString errorDescription(const std::exception& error);

} // namespace quorvel
