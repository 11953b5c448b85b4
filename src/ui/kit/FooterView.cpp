#include "ui/kit/FooterView.h"

#include "model/Constants.h"
#include "state/UrlOpener.h"
#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Icons.h"
#include "ui/kit/Theme.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace quorvel::kit {

namespace {

const char* plainButtonStyle = "QPushButton { border: none; background: transparent; padding: 0px; }";

} // namespace

FooterView::FooterView(int style, UrlOpener& opener, QWidget* parent) : QWidget(parent), m_style(style), m_opener(opener)
{
    setObjectName(QStringLiteral("footer"));
    setFixedHeight(32);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addStretch(1);
    if (m_style == 0) {
        m_terms = linkButton("footer.terms");
        m_privacy = linkButton("footer.privacy");
        connect(m_terms, &QPushButton::clicked, this, [this] { m_opener.openUrl(Constants::termsURL()); });
        connect(m_privacy, &QPushButton::clicked, this, [this] { m_opener.openUrl(Constants::termsURL()); });
        layout->addWidget(m_terms);
        layout->addWidget(m_privacy);
    } else {
        m_copyright = new QLabel(this);
        m_copyright->setObjectName(QStringLiteral("footer.copyright"));
        m_copyright->setFont(Fonts::regular12());
        layout->addWidget(m_copyright);
    }
    auto* divider = new QFrame(this);
    divider->setObjectName(QStringLiteral("footer.divider"));
    divider->setFixedSize(1, 12);
    // Without this the frame paints no background, and the Window colour that applyColors gives it
    // would not show.
    divider->setAutoFillBackground(true);
    layout->addWidget(divider);

    m_mail = new QPushButton(this);
    m_mail->setObjectName(QStringLiteral("footer.mail"));
    m_mail->setStyleSheet(QString::fromLatin1(plainButtonStyle));
    m_mail->setCursor(Qt::PointingHandCursor);
    m_mail->setIcon(Icons::image(QStringLiteral("email"), QStringLiteral("aSecondary")));
    m_mail->setIconSize(QSize(16, 16));
    m_mail->setFlat(true);
    connect(m_mail, &QPushButton::clicked, this, [this] { m_opener.openUrl(Constants::supportMailURL()); });
    layout->addWidget(m_mail);
    layout->addStretch(1);

    // The divider has no member, so the lambda captures its pointer; it is a child of the footer,
    // and the connection below ends with the footer too. WindowText colours the label and
    // ButtonText the buttons.
    const auto applyColors = [this, divider] {
        QPalette p = palette();
        p.setColor(QPalette::WindowText, Colors::color(ColorResource::aSecondary));
        p.setColor(QPalette::ButtonText, Colors::color(ColorResource::aSecondary));
        setPalette(p);
        QPalette d = divider->palette();
        d.setColor(QPalette::Window, Colors::color(ColorResource::aStroke));
        divider->setPalette(d);
    };
    applyColors();
    connect(Theme::instance(), &Theme::changed, this, applyColors);
    retranslate();
}

QPushButton* FooterView::linkButton(const char* objectName)
{
    auto* button = new QPushButton(this);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setFont(Fonts::regular12());
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QString::fromLatin1(plainButtonStyle));
    return button;
}

void FooterView::retranslate()
{
    // The controls of the other style are null. The mail button exists in both styles and is not
    // checked, so this method must not run before the constructor has created it.
    if (m_terms)
        m_terms->setText(qtTrId("Terms_Of_Service"));
    if (m_privacy)
        m_privacy->setText(qtTrId("Privacy_Policy"));
    if (m_copyright)
        m_copyright->setText(qtTrId("Copyright"));
    // The button shows only an icon, so its meaning is carried by the accessible name and the
    // tooltip.
    m_mail->setAccessibleName(qtTrId("Contact_Support"));
    m_mail->setToolTip(qtTrId("Contact_Support"));
}

void FooterView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace quorvel::kit
