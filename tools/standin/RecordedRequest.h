#pragma once
// One HTTP request as the stand-in backend received it, in its wire form.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrlQuery>

namespace quorvel::standin {

struct RecordedRequest {
    // The method exactly as sent ("GET", "PUT", or any other token).
    QByteArray method;
    // The request target of the request line, e.g. "/v1/agents?domain_id=0".
    QByteArray target;
    // The path part of the target, percent-encoding kept as sent.
    QByteArray path;
    // The query part of the target without "?", as sent; hasQuery tells "?" alone from none.
    QByteArray query;
    bool hasQuery = false;
    // Header fields in the order they arrived, names as spelled by the client, values with the
    // leading blanks removed and anything after them kept (so "Bearer " keeps its blank).
    QList<QPair<QByteArray, QByteArray>> headers;
    // The body after any transfer coding was removed.
    QByteArray body;

    // The path with percent-encoding removed.
    QString decodedPath() const;
    // The query as decoded items.
    QUrlQuery queryItems() const;
    // The value of the first header with that name (compared without case); empty when absent.
    QByteArray header(QByteArrayView name) const;
    bool hasHeader(QByteArrayView name) const;
    // How many headers carry that name.
    int headerCount(QByteArrayView name) const;
    // The header names in wire order.
    QList<QByteArray> headerNames() const;
};

} // namespace quorvel::standin
