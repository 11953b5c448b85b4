#pragma once
// Caps the body of a network reply: once the reply announces (Content-Length) or delivers more
// than the limit, it is aborted and the guard remembers why, so the caller reports "too large"
// instead of the abort's "operation cancelled".

#include <QtGlobal>

#include <memory>

class QNetworkReply;

namespace quorvel {

class ReplySizeGuard {
public:
    // Watches `reply` from now on; the guard may outlive the reply.
    ReplySizeGuard(QNetworkReply* reply, qint64 maxBytes);

    // True once the reply was aborted for passing the limit.
    bool exceeded() const { return *m_exceeded; }
    qint64 maxBytes() const { return m_maxBytes; }

private:
    std::shared_ptr<bool> m_exceeded = std::make_shared<bool>(false);
    qint64 m_maxBytes;
};

} // namespace quorvel
