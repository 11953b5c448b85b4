/*
 * Shows the end of a send: an animated check mark, a message, and either a link to the transaction
 * in a block explorer or the bare hash. The constructor makes that choice once by storing the
 * result of explorerUrl in m_url, and the link, its tooltip, the hash and openExplorer all follow
 * it. The animation starts from showEvent and not from the constructor, so it is rebuilt and
 * played each time the view is shown. Closing is only signalled through dismissRequested.
 */
#include "ui/wallet/WalletAssetSendFinishView.h"

#include "state/AppState.h"
#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Icons.h"
#include "ui/kit/PlainText.h"
#include "ui/wallet/WalletFinishMark.h"
#include "ui/wallet/WalletSheet.h"

#include <QEasingCurve>
#include <QEvent>
#include <QLabel>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSequentialAnimationGroup>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvel::wallet {

namespace {

// Stands in a chain's URL template where the hash belongs: a path of "/tx/{$tx}" with the hash
// "0xab" becomes "/tx/0xab".
const QString txPlaceholder = QStringLiteral("{$tx}");

} // namespace

WalletAssetSendFinishView::WalletAssetSendFinishView(AppState* state, WalletAssetPtr asset, QString txHash, QWidget* parent)
    : QWidget(parent), m_state(state), m_asset(std::move(asset)), m_txHash(std::move(txHash)),
      m_title(new WalletSheetTitle(this)), m_mark(new WalletFinishMark(this)), m_submitted(new QLabel(this)),
      m_link(new QPushButton(this)), m_hash(new QLabel(this))
{
    setObjectName(QStringLiteral("walletFinish"));
    setAutoFillBackground(true);
    kit::Colors::bindBackground(this, QStringLiteral("aBackground"));
    // Without an asset m_url stays empty, and the view falls back to showing the hash. This has to
    // run before the widgets below are set up, as their visibility depends on it.
    if (m_asset)
        m_url = explorerUrl(m_asset->blockchain().explorerTransactionUrl, m_txHash);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 0, 24, 24);
    column->setSpacing(24);
    m_title->closeButton()->setObjectName(QStringLiteral("walletFinish.closeButton"));
    column->addWidget(m_title);

    auto* content = new QVBoxLayout;
    content->setSpacing(20);
    content->addStretch(1);
    content->addWidget(m_mark, 0, Qt::AlignHCenter);

    m_submitted->setObjectName(QStringLiteral("walletFinish.submitted"));
    m_submitted->setFont(kit::Fonts::semibold16());
    m_submitted->setAlignment(Qt::AlignCenter);
    m_submitted->setWordWrap(true);
    kit::Colors::bindForeground(m_submitted, QStringLiteral("aPrimary"));
    content->addWidget(m_submitted);

    m_link->setObjectName(QStringLiteral("walletFinish.explorerLink"));
    m_link->setFlat(true);
    m_link->setCursor(Qt::PointingHandCursor);
    m_link->setFont(kit::Fonts::semibold14());
    m_link->setLayoutDirection(Qt::RightToLeft); // the arrow after the text
    // The same outward arrow as the asset screen's explorer link.
    m_link->setIcon(kit::Icons::symbol(QStringLiteral("send-to-symbolic"), ColorResource::aAccent));
    m_link->setIconSize(QSize(12, 12));
    m_link->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: %1; }")
                              .arg(kit::Colors::color(QStringLiteral("aAccent")).name()));
    m_link->setVisible(m_url.has_value());
    // The encoded form lets the user see the exact target, escapes included, before opening it.
    if (m_url)
        m_link->setToolTip(kit::plainToolTip(m_url->toString(QUrl::FullyEncoded)));
    content->addWidget(m_link, 0, Qt::AlignHCenter);

    // Without an explorer the hash is the only way to find the transaction again.
    m_hash->setObjectName(QStringLiteral("walletFinish.hash"));
    m_hash->setFont(kit::Fonts::mono12());
    m_hash->setAlignment(Qt::AlignCenter);
    m_hash->setWordWrap(true);
    // Keeps the label from treating anything in the hash as markup.
    m_hash->setTextFormat(Qt::PlainText);
    m_hash->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_hash->setText(m_txHash);
    kit::Colors::bindForeground(m_hash, QStringLiteral("aSecondary"));
    // The exact opposite of the link's condition, so one of the two is on view and never both.
    m_hash->setVisible(!m_url.has_value());
    content->addWidget(m_hash);
    content->addStretch(1);
    column->addLayout(content, 1);
    column->addStretch(1);

    connect(m_title, &WalletSheetTitle::closeClicked, this, &WalletAssetSendFinishView::dismissRequested);
    connect(m_link, &QPushButton::clicked, this, &WalletAssetSendFinishView::openExplorer);
    retranslate();
}

// Returns a URL only if the template is present, the filled-in text parses, it has a host and its
// scheme is http or https. In every other case the caller gets nothing and shows the hash instead.
std::optional<QUrl> WalletAssetSendFinishView::explorerUrl(const std::optional<QString>& templateUrl, const QString& txHash)
{
    if (!templateUrl || templateUrl->isEmpty())
        return std::nullopt;
    // The hash comes from a node; encoded, it cannot add a path, query or host of its own.
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(txHash));
    QString text = *templateUrl;
    // The hash goes in already encoded: "ab/c?d" would arrive here as "ab%2Fc%3Fd" and so stay a
    // single piece of the path.
    text.replace(txPlaceholder, encoded);
    // Strict mode rejects a malformed text, where the default tolerant mode would try to repair
    // it.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    // Limiting the scheme keeps a template from opening a local file or starting another program
    // through its own link type.
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return std::nullopt;
    return url;
}

void WalletAssetSendFinishView::openExplorer()
{
    if (m_url && m_state)
        m_state->openWebPage(*m_url);
}

// Qt also sends a show event when a minimised window is restored, so the animation can play again
// without the view having been left.
void WalletAssetSendFinishView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    startAnimation();
}

// Reuses one group for every run. The order matters: the old run is stopped, its child animations
// are deleted by clear(), the mark is reset, and then the new ones are added.
void WalletAssetSendFinishView::startAnimation()
{
    if (m_animation)
        m_animation->stop();
    else
        m_animation = new QParallelAnimationGroup(this);
    m_animation->clear();
    // Nothing drives the check mark during the 200 ms pause below, so its starting look has to be
    // restored here when the animation is replayed.
    m_mark->reset();

    // The property is looked up by name at run time, here and in the two animations below.
    // Renaming it in the mark would still compile, but the animation would no longer drive it.
    auto* ring = new QPropertyAnimation(m_mark, "ringProgress");
    ring->setDuration(800);
    ring->setStartValue(0.0);
    ring->setEndValue(1.0);
    ring->setEasingCurve(QEasingCurve::OutCubic);
    m_animation->addAnimation(ring);

    // The check mark fades in and springs past its size before settling, 0.2 s after the ring.
    auto* check = new QSequentialAnimationGroup;
    // After this pause the fade runs from 200 to 600 ms and the scale from 200 to 800 ms, so the
    // check settles just as the ring's 800 ms end.
    check->addPause(200);
    auto* springIn = new QParallelAnimationGroup;
    auto* opacity = new QPropertyAnimation(m_mark, "checkOpacity");
    opacity->setDuration(400);
    opacity->setStartValue(0.0);
    opacity->setEndValue(1.0);
    opacity->setEasingCurve(QEasingCurve::OutCubic);
    springIn->addAnimation(opacity);
    auto* scale = new QPropertyAnimation(m_mark, "checkScale");
    scale->setDuration(600);
    scale->setStartValue(WalletFinishMark::initialCheckScale);
    scale->setEndValue(1.0);
    QEasingCurve spring(QEasingCurve::OutElastic);
    spring.setAmplitude(1.0);
    // The period is a fraction of the duration: 0.6 of 600 ms makes one swing last 360 ms, so the
    // check sways slowly instead of trembling.
    spring.setPeriod(0.6);
    scale->setEasingCurve(spring);
    springIn->addAnimation(scale);
    check->addAnimation(springIn);
    m_animation->addAnimation(check);
    // Started with the default policy, which keeps the group when it finishes; m_animation
    // therefore stays valid for the next show.
    m_animation->start();
}

void WalletAssetSendFinishView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// Sets only texts that depend on the language. The hash and the link's tooltip are the same in
// every language and stay as the constructor set them.
void WalletAssetSendFinishView::retranslate()
{
    m_title->setTitle(qtTrId("Wallet_Send_Finish"));
    m_submitted->setText(qtTrId("Wallet_Send_Submitted"));
    m_link->setText(qtTrId("Wallet_Transactions_Explorer"));
    m_link->setAccessibleName(qtTrId("Wallet_Transactions_Explorer"));
    m_title->closeButton()->setAccessibleName(qtTrId("Close"));
}

} // namespace quorvel::wallet
