#include "FuzzSupport.h"

#include <QCoreApplication>

namespace quorvel::fuzz {

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "quorvel-fuzz";
    static char* argv[] = {name, nullptr};
    // Lives for the whole process, like the application's own.
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
}

} // namespace quorvel::fuzz
