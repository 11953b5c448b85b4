// A tiny program that runs one secret store operation, so tests can watch how the store behaves
// in an environment of their choosing (for example without any D-Bus session).
//   secret_store_probe read|write|remove <service> <name> [text]
// Prints "value:<text>", "missing" or "ok" on stdout and exits 0, or prints the error on stderr
// and exits 2.
#include "platform/SecretStore.h"
#include "support/RunTask.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 64;
    const QString op = args.at(1);
    quorvel::SecretStore store(args.at(2), std::chrono::seconds(20));
    QTextStream out(stdout);
    QTextStream err(stderr);
    try {
        if (op == QLatin1String("read")) {
            const auto value = quorvel::test::runTask(store.read(args.at(3)), std::chrono::seconds(30));
            out << (value ? QStringLiteral("value:") + *value : QStringLiteral("missing")) << Qt::endl;
        } else if (op == QLatin1String("write") && args.size() == 5) {
            quorvel::test::runTask(store.write(args.at(3), args.at(4)), std::chrono::seconds(30));
            out << "ok" << Qt::endl;
        } else if (op == QLatin1String("remove")) {
            quorvel::test::runTask(store.remove(args.at(3)), std::chrono::seconds(30));
            out << "ok" << Qt::endl;
        } else {
            return 64;
        }
    } catch (const quorvel::SecretStoreError& e) {
        err << "error:" << static_cast<int>(e.kind()) << ":" << e.message() << Qt::endl;
        return 2;
    } catch (const std::exception& e) {
        err << "other:" << e.what() << Qt::endl;
        return 3;
    }
    return 0;
}
