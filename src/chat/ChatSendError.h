#pragma once
// Why a chat request was not written. The request stays remembered; nothing is retried.

#include "model/Errors.h"

namespace quorvel {

class ChatSendError : public Error {
public:
    enum class Kind {
        noConnection, // the chat was never connected, or was closed
        notOpen, // the connection is still opening or already down
        notEncodable, // the request holds a value that has no JSON text
    };

    explicit ChatSendError(Kind kind) : m_kind(kind) {}

    Kind kind() const { return m_kind; }
    QString description() const override;
    bool operator==(const ChatSendError& other) const { return m_kind == other.m_kind; }

private:
    Kind m_kind;
};

} // namespace quorvel
