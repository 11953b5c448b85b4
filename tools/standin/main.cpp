// The stand-in backend as a program: serves the built-in default script (or one given with
// --script) on 127.0.0.1 and prints its base URL, so the application can run against it. The
// default script makes it a small working backend for one user: agents are kept while it runs,
// they answer in the chat, and desktop agents get their runtime from it.

#include "standin/StandinChat.h"
#include "standin/StandinScript.h"
#include "standin/StandinServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorvel-standin"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local stand-in backend for Quorvel"));
    parser.addHelpOption();
    const QCommandLineOption scriptOption(
        QStringLiteral("script"), QStringLiteral("JSON script to serve instead of the built-in one."), QStringLiteral("file"));
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (0 picks a free one)."),
                                        QStringLiteral("port"), QStringLiteral("0"));
    parser.addOption(scriptOption);
    parser.addOption(portOption);
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535) {
        err << "invalid port: " << parser.value(portOption) << Qt::endl;
        return 2;
    }

    quorvel::standin::StandinServer server;
    if (!server.start(quint16(port))) {
        err << "cannot listen on 127.0.0.1:" << port << Qt::endl;
        return 1;
    }
    const QString script
        = parser.isSet(scriptOption) ? parser.value(scriptOption) : QStringLiteral(":/standin/default-script.json");
    const QString problem = quorvel::standin::StandinScript::applyFile(server, script);
    if (!problem.isEmpty()) {
        err << problem << Qt::endl;
        return 2;
    }
    // A browser opened on the base URL signs in as the script's user, with PKCE checked.
    server.enableSignIn();
    QObject::connect(&server, &quorvel::standin::StandinServer::requestReceived, &server, [&](int index) {
        const auto& request = server.requests().at(index);
        out << request.method << ' ' << request.target << Qt::endl;
    });
    out << server.baseUrl().toString() << Qt::endl;
    out << "chat: " << server.chatUrl().toString() << Qt::endl;
    // What the application reads to run against this server instead of the real backend.
    const QString base = server.baseUrl().toString();
    out << "export QUORVEL_SSO_BASE_URL=" << base << " QUORVEL_API_BASE_URL=" << base << " QUORVEL_PRICE_API_BASE_URL=" << base
        << " QUORVEL_CHAT_SOCKET_URL=" << server.chatUrl().toString() << Qt::endl;
    return app.exec();
}
