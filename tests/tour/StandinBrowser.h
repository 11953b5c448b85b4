#pragma once
// What the browser does with the authorize page of the stand-in's sign-in service: it takes the
// request's parameters from the URL fragment, has the service issue a code (the page's "continue"
// button), and navigates to the application's redirect URI with the state and the code.

#include "standin/StandinSignIn.h"

#include <QString>
#include <QUrl>
#include <QUrlQuery>

namespace quorvel::test {

// The "quorvel://" callback the browser would hand to the system for this authorize URL, or an
// empty text when the page would refuse it.
inline QString callbackFor(const QString& authorizeUrl, standin::StandinSignIn& service)
{
    const QString fragment = QUrl(authorizeUrl).fragment(QUrl::FullyDecoded);
    const qsizetype question = fragment.indexOf(QLatin1Char('?'));
    if (question < 0)
        return {};
    const QUrlQuery query(fragment.mid(question + 1));
    const QString redirect = query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded);
    const QString state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    if (!redirect.startsWith(QLatin1String("quorvel://")) || state.isEmpty())
        return {};
    const auto code = service.issueCode(query.queryItemValue(QStringLiteral("code_challenge"), QUrl::FullyDecoded),
                                        query.queryItemValue(QStringLiteral("code_challenge_method"), QUrl::FullyDecoded),
                                        query.queryItemValue(QStringLiteral("client_id"), QUrl::FullyDecoded));
    if (!code)
        return {};
    return redirect + QStringLiteral("?state=") + QString::fromLatin1(QUrl::toPercentEncoding(state)) + QStringLiteral("&code=")
        + QString::fromLatin1(QUrl::toPercentEncoding(*code));
}

} // namespace quorvel::test
