// The quorvel executable: the application object, the start (app/Startup.h) and its event loop.

#include "app/Startup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int status = 0;
    std::unique_ptr<quorvel::StartedApplication> started = quorvel::startApplication(&status);
    if (!started)
        return status;
    status = QApplication::exec();
    started.reset();
    return status;
}
