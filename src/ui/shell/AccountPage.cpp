/*
 * Builds a fixed frame that derived pages fill through the protected methods. The root layout ends
 * with the footer and the column ends with a stretch; the insert methods count back from the end,
 * so those two items must stay last. Content therefore appears in the order in which it is added.
 */
#include "ui/shell/AccountPage.h"

#include "state/AppState.h"
#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/FooterView.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quorvel {

using namespace kit;

// state must not be null: its services are read here for the footer, and the page does not keep
// the pointer.
AccountPage::AccountPage(const QString& name, AppState* state, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    Colors::bindBackground(this, QStringLiteral("aBackground"));

    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(0, 72, 0, 24);
    m_root->setSpacing(0);

    auto* mainRow = new QHBoxLayout();
    mainRow->setSpacing(0);
    mainRow->addStretch(1);
    auto* column = new QWidget(this);
    column->setMaximumWidth(456);
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_column = new QVBoxLayout(column);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(36);
    m_title = new QLabel(column);
    m_title->setObjectName(name + QStringLiteral(".title"));
    m_title->setFont(Fonts::semibold24());
    Colors::bindForeground(m_title, QStringLiteral("aPrimary"));
    m_column->addWidget(m_title);
    // Keeps the content at the top of the column when nothing in it grows.
    m_column->addStretch(0);

    mainRow->addWidget(column, 1);
    mainRow->addStretch(1);
    m_root->addLayout(mainRow, 1);
    m_footer = new FooterView(1, state->services().urlOpener, this);
    m_root->addWidget(m_footer);
}

void AccountPage::setTitle(const QString& title)
{
    m_title->setText(title);
}

void AccountPage::addContent(QWidget* widget, int stretch)
{
    // count() - 1 is the index of the closing stretch. With only the title and the stretch the
    // first widget goes in at 1, the next at 2.
    m_column->insertWidget(m_column->count() - 1, widget, stretch);
    // Keyboard focus reaches the page's content before the footer.
    QWidget::setTabOrder(widget, m_footer);
}

void AccountPage::addContent(QLayout* layout)
{
    m_column->insertLayout(m_column->count() - 1, layout);
}

QScrollArea* AccountPage::addList(QWidget* rows, const QString& name)
{
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(name);
    scroll->setFrameShape(QFrame::NoFrame);
    // The rows follow the viewport's width, which suits the disabled horizontal scroll bar.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    rows->setAutoFillBackground(false);
    // The scroll area takes ownership of rows.
    scroll->setWidget(rows);
    // The closing stretch has factor 0, so a list with factor 1 takes the spare height.
    addContent(scroll, 1);
    return scroll;
}

void AccountPage::addAboveFooter(QLayout* layout, int spacing)
{
    // Each insertion lands just before the footer, so the gap must go in first. With the main row
    // and footer present, the spacing takes index 1, the layout index 2, and the footer moves to
    // 3. A second call adds its line below the first.
    m_root->insertSpacing(m_root->count() - 1, spacing);
    m_root->insertLayout(m_root->count() - 1, layout);
}

QWidget* AccountPage::dividedRow(QHBoxLayout* line, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* outer = new QVBoxLayout(row);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // Widgets already in line become children of row here, so line must not belong to another
    // layout.
    outer->addLayout(line);
    auto* divider = new QFrame(row);
    divider->setFixedHeight(1);
    Colors::bindBackground(divider, QStringLiteral("aStroke"));
    outer->addWidget(divider);
    return row;
}

} // namespace quorvel
