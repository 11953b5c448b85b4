#include "ui/skills/AgentSkillModuleItemTip.h"

#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/MarkdownView.h"
#include "ui/kit/Theme.h"
#include "ui/skills/AgentSkillEditorState.h"
#include "ui/skills/SkillsStyle.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace quorvel::skills {

AgentSkillModuleItemTip::AgentSkillModuleItemTip(AgentSkillEditorState* editor, int tipWidth, QWidget* parent)
    : QFrame(parent), m_editor(editor), m_scroll(new QScrollArea(this)), m_content(new QWidget()), m_title(nullptr),
      m_markdown(nullptr)
{
    setObjectName(QStringLiteral("moduleTips"));
    setFixedWidth(tipWidth);
    paintFrame();
    connect(kit::Theme::instance(), &kit::Theme::changed, this, &AgentSkillModuleItemTip::paintFrame);
    auto* outer = new QVBoxLayout(this);
    // Inside the edge.
    outer->setContentsMargins(1, 1, 1, 1);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(m_scroll);

    // The content takes its own height at the top of the scroll area, so the strip below a short
    // description is outside the hover region.
    auto* holder = new QWidget();
    holder->setAutoFillBackground(false);
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(m_content);
    holderLayout->addStretch(1);
    m_content->setObjectName(QStringLiteral("moduleTips.content"));
    m_content->setAttribute(Qt::WA_Hover);
    m_content->installEventFilter(this);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(6);
    QFont titleFont = kit::Fonts::regular12();
    titleFont.setBold(true);
    m_title = style::label(QString(), titleFont, ColorResource::aBlack, m_content);
    m_title->setObjectName(QStringLiteral("moduleTips.title"));
    column->addWidget(m_title);
    // The markdown sits in a holder of fixed size outside any layout: it is measured once per
    // description, so a long one is laid out a few times rather than on every layout pass.
    m_markdownHolder = new QWidget(m_content);
    m_markdown = new kit::MarkdownView(kit::Fonts::regular12(), ColorResource::aPrimary, m_markdownHolder);
    m_markdown->setObjectName(QStringLiteral("moduleTips.markdown"));
    m_markdown->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    m_markdown->viewport()->setAutoFillBackground(false);
    m_markdown->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_markdown->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(m_markdownHolder);
    m_scroll->setWidget(holder);
    // The scroll area fills its widget with the window colour; the panel's own yellow must show
    // through, or the panel reads as a hole in the screen over whatever it covers.
    holder->setAutoFillBackground(false);
    m_title->setText(qtTrId("Tips"));
}

void AgentSkillModuleItemTip::setTemplate(const AgentModule& module)
{
    m_template = module;
    m_markdown->setMarkdown(module.desc.value_or(QString()));
    m_markdownHolder->setVisible(!m_markdown->markdown().isEmpty());
    const int width = this->width() - 24 - m_scroll->verticalScrollBar()->sizeHint().width();
    const int height = m_markdown->markdown().isEmpty() ? 0 : m_markdown->heightForWidth(width);
    m_markdown->setGeometry(0, 0, width, height);
    m_markdownHolder->setFixedSize(width, height);
}

void AgentSkillModuleItemTip::paintFrame()
{
    // The panel floats over the details pane: a darker yellow edge sets it apart from the fields
    // it covers.
    const QColor edge = kit::Colors::withOpacity(kit::Colors::color(ColorResource::aOrange), 0.5);
    setStyleSheet(QStringLiteral("QFrame#moduleTips { background: %1; border: 1px solid %2; }")
                      .arg(style::css(ColorResource::aYellowBackground), edge.name(QColor::HexArgb)));
}

QRect AgentSkillModuleItemTip::placement(const QRect& cardFrame, const QRect& screenFrame, int tipWidth)
{
    // Both frames are in window coordinates; the panel lives in the screen's.
    return QRect(cardFrame.x() + cardFrame.width() + 6 - screenFrame.x(), cardFrame.y() - screenFrame.y(), tipWidth,
                 cardFrame.height());
}

bool AgentSkillModuleItemTip::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_content && m_editor) {
        if (event->type() == QEvent::Enter || event->type() == QEvent::HoverEnter)
            m_editor->setOnEidtModuleTipsHover(true);
        else if (event->type() == QEvent::Leave || event->type() == QEvent::HoverLeave)
            m_editor->setOnEidtModuleTipsHover(false);
    }
    return QFrame::eventFilter(watched, event);
}

void AgentSkillModuleItemTip::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_title->setText(qtTrId("Tips"));
    QFrame::changeEvent(event);
}

} // namespace quorvel::skills
