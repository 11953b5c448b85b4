// The "quorvel://" sign-in callback the browser hands to the application, on the command line of
// a new start or through the single-instance socket from one.
//
// The input is the callback's text. Properties: a callback is read only with a non-empty state
// and code; the running instance reads the same state and code from a callback handed over by a
// later start as that start would have; a callback written from a state and a code reads back as
// them.

#include "FuzzSupport.h"

#include "app/SingleInstance.h"
#include "state/AppState.h"

#include <QUrlQuery>

#include <optional>

using namespace quorvel;

namespace {

bool same(const std::optional<AppState::SignInCallback>& a, const std::optional<AppState::SignInCallback>& b)
{
    return a.has_value() == b.has_value() && (!a || (a->state == b->state && a->code == b->code));
}

void checkCallback(const QUrl& url)
{
    const std::optional<AppState::SignInCallback> callback = AppState::readSignInCallback(url);
    if (callback)
        FUZZ_CHECK(!callback->state.isEmpty() && !callback->code.isEmpty(), "a callback was read without state or code");

    // Handed over from a later start to the running one.
    const QList<QUrl> arrived = SingleInstance::handOverUrls(SingleInstance::handOverMessage({url}));
    FUZZ_CHECK(arrived.size() == 1, "a callback URL was lost when handed over");
    FUZZ_CHECK(same(AppState::readSignInCallback(arrived.front()), callback), "a callback handed over reads differently");

    if (!callback)
        return;
    // The same state and code as the sign-in service writes them.
    QUrl written(QStringLiteral("quorvel://quorvel.app"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("state"), QString(callback->state).replace(u'%', QStringLiteral("%25")));
    query.addQueryItem(QStringLiteral("code"), QString(callback->code).replace(u'%', QStringLiteral("%25")));
    written.setQuery(query);
    FUZZ_CHECK(same(AppState::readSignInCallback(written), callback), "a written callback reads back differently");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    // As the first start finds it on its command line (and as the running one does).
    for (const QUrl& url : SingleInstance::schemeUrls({text}))
        checkCallback(url);
    // As any text that reaches the reader.
    (void)AppState::readSignInCallback(QUrl(text));
    return 0;
}
