#pragma once
// One HTTP GET whose body goes straight into a file (missing parent folders are created, a file
// already there is replaced). The transfer counts only when it ends with a 2xx status; otherwise
// the partial file is removed and the failure thrown.

#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>

class QNetworkAccessManager;

namespace quorvel {

class FileDownload {
public:
    // (bytes received, bytes expected or -1), on the main thread, as the HTTP client reports them.
    using ProgressHandler = std::function<void(qint64 received, qint64 total)>;

    FileDownload(QNetworkAccessManager* network, QUrl source, QString destination);

    void setProgressHandler(ProgressHandler handler) { m_progress = std::move(handler); }
    // How long the transfer may go without any data moving before it fails (60 s unless changed).
    void setTransferTimeout(std::chrono::milliseconds timeout) { m_transferTimeout = timeout; }

    // Runs the transfer. Throws TransferError (the HTTP client's failure or a status that is not a
    // success) or FileSystemError (the file cannot be written).
    QCoro::Task<void> run();

private:
    QNetworkAccessManager* m_network;
    QUrl m_source;
    QString m_destination;
    ProgressHandler m_progress;
    std::chrono::milliseconds m_transferTimeout{60000};
};

} // namespace quorvel
