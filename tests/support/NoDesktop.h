#pragma once
// Desktop hand-offs for tests and benchmarks: nothing is opened in a browser and no process is
// started.

#include "state/ProcessLauncher.h"
#include "state/UrlOpener.h"

namespace quorvel::test {

class NoUrlOpener final : public UrlOpener {
public:
    bool openUrl(const QUrl&) override { return false; }
};

class NoProcessLauncher final : public ProcessLauncher {
public:
    void startDetached(const QString&, const QStringList&) override {}
};

} // namespace quorvel::test
