#pragma once
// Ownership of a network reply held across a co_await: the reply is deleted through the event loop
// (deleteLater), never in the middle of its own signal handling.

#include <QNetworkReply>

#include <memory>

namespace quorvel {

struct ReplyDeleter {
    // Schedules the reply's deletion; nothing for none.
    void operator()(QNetworkReply* reply) const
    {
        if (reply)
            reply->deleteLater();
    }
};

using ReplyPtr = std::unique_ptr<QNetworkReply, ReplyDeleter>;

} // namespace quorvel
