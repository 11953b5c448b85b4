/*
 * Shows the module palette: a search field above a scrolling list that is either collapsible
 * category sections or flat search results. The categories live in the editor state;
 * loadCategories() fetches them and stores them there, and the editor's categoriesChanged signal
 * rebuilds the list. Typing switches between the two modes at once, while the matching itself
 * waits for a short pause and then fills m_searchAgentModules. Whether the field is empty decides
 * the mode throughout, and each change of content replaces the whole list widget.
 */
#include "ui/skills/AgentModuleCategoriesView.h"

#include "state/AppState.h"
#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/LoadingView.h"
#include "ui/kit/SymbolView.h"
#include "ui/skills/AgentModuleItemView.h"
#include "ui/skills/AgentSkillEditorState.h"
#include "ui/skills/SkillsStyle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvel::skills {

using kit::symbols::Symbol;

// The editor may be null: the list then stays empty and the spinner stays on show. The magnifier
// and the clear button are children of the search field and in no layout, so
// refreshSearchDecorations() places them.
AgentModuleCategoriesView::AgentModuleCategoriesView(AppState* state, AgentPtr agent, AgentSkillEditorState* editor,
                                                     QWidget* parent)
    : QWidget(parent), m_state(state), m_agent(std::move(agent)), m_editor(editor), m_search(new QLineEdit(this)),
      m_magnifier(new kit::SymbolView(Symbol::MagnifyingGlass, &ColorResource::aSecondary, 16, m_search)),
      m_clear(new QToolButton(m_search)), m_scroll(new QScrollArea(this)),
      m_spinner(new kit::Spinner(this, 24, QStringLiteral("AccentColor")))
{
    setObjectName(QStringLiteral("modulePalette"));
    kit::Colors::bindBackground(this, QStringLiteral("aBackground"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The search field with the magnifying glass at its left end and the clear button at its right.
    auto* bar = new QHBoxLayout();
    bar->setContentsMargins(12, 12, 12, 12);
    bar->setSpacing(6);
    m_search->setObjectName(QStringLiteral("modulePalette.search"));
    m_search->setFont(kit::Fonts::regular14());
    m_search->setMinimumHeight(36);
    m_search->setClearButtonEnabled(false);
    // The 28 px side padding keeps the text clear of the marks laid over the field: the magnifier
    // spans 8 to 24 px from the left, the clear mark 11 to 25 px from the right.
    m_search->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: 1px solid %1; border-radius: 8px; "
                                           "padding: 0 28px; color: %2; }")
                                .arg(style::css(ColorResource::aStroke), style::css(ColorResource::aPrimary)));
    // Focus and size changes of the field go to the field itself, so this view sees them only
    // through eventFilter().
    m_search->installEventFilter(this);
    m_magnifier->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The cast holds because the constructor's initialiser list creates m_clear as a QToolButton.
    auto* clear = static_cast<QToolButton*>(m_clear);
    clear->setObjectName(QStringLiteral("modulePalette.clearSearch"));
    clear->setAutoRaise(true);
    clear->setCursor(Qt::ArrowCursor);
    clear->setFixedSize(28, 28);
    clear->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    auto* clearMark = new kit::SymbolView(Symbol::XmarkCircleFill, &ColorResource::aSecondary, 14, clear);
    clearMark->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Centres the 14 px mark in the 28 px button: 7 + 14 + 7.
    clearMark->move(7, 7);
    connect(clear, &QToolButton::clicked, m_search, &QLineEdit::clear);
    connect(m_search, &QLineEdit::textChanged, this, &AgentModuleCategoriesView::onSearchTextChanged);
    bar->addWidget(m_search);
    column->addLayout(bar);

    m_scroll->setObjectName(QStringLiteral("modulePalette.list"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(m_scroll, 1);

    m_spinner->setObjectName(QStringLiteral("modulePalette.progress"));
    m_spinner->raise();

    // Each start() restarts the wait, so keystrokes at 0, 100 and 200 ms lead to one delivery at
    // about 500 ms.
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(300);
    connect(&m_debounce, &QTimer::timeout, this, &AgentModuleCategoriesView::deliverSearch);
    if (m_editor)
        connect(m_editor, &AgentSkillEditorState::categoriesChanged, this, &AgentModuleCategoriesView::rebuildList);

    refreshSearchDecorations();
    // Shows categories the editor already holds, or the spinner, before the fetch has answered.
    rebuildList();
    loadCategories();
}

// Without a state, an agent or a signed-in user it returns quietly, and loadFinished is not
// emitted.
void AgentModuleCategoriesView::loadCategories()
{
    if (!m_state || !m_agent || !m_state->user())
        return;
    // The callbacks hold guarded pointers and test them, so a reply that comes after the view or
    // the state is gone touches neither.
    QPointer<AgentModuleCategoriesView> self(this);
    QPointer<AppState> state = m_state;
    QCoro::Task<QList<AgentModuleCategory>> fetch = m_state->fetchModuleCategories(m_agent->domainId());
    auto onDone = [self](const QList<AgentModuleCategory>& categories) {
        if (!self)
            return;
        QList<qint64> ids;
        for (const AgentModuleCategory& category : categories)
            ids.append(category.id);
        // Opens every section, also after a reload. Set before setCategories(), because the
        // rebuild that follows a category change reads these ids to decide which sections get
        // cards.
        self->m_isExpandeds = ids;
        if (self->m_editor)
            self->m_editor->setCategories(categories);
        emit self->loadFinished(true);
    };
    // The error is logged and shown even when the view has gone, as that needs only the state;
    // loadFinished needs the view.
    auto onError = [self, state](std::exception_ptr error) {
        if (state) {
            state->writeDebug(QStringLiteral("Module catalogue fetch failed: ") + AppState::errorText(error));
            state->showError(error);
        }
        if (self)
            emit self->loadFinished(false);
    };
    startTask(nullptr, std::move(fetch), std::move(onDone), std::move(onError));
}

// Collects modules whose name or summary contains the text, ignoring case, in category order; an
// empty text matches all of them. The list is rebuilt only while the field holds text, since
// sections do not draw these results, but searched is emitted either way.
void AgentModuleCategoriesView::searchModules(const QString& text)
{
    QList<AgentModule> result;
    if (m_editor) {
        for (const AgentModuleCategory& category : m_editor->categories()) {
            for (const AgentModule& module : category.modules) {
                if (text.isEmpty() || module.name.contains(text, Qt::CaseInsensitive)
                    || module.summary.contains(text, Qt::CaseInsensitive))
                    result.append(module);
            }
        }
    }
    m_searchAgentModules = result;
    if (!m_search->text().isEmpty())
        rebuildList();
    emit searched();
}

// Leaves out categories with no visible modules, so no header opens onto nothing.
QList<AgentModuleCategory> AgentModuleCategoriesView::visibleCategories() const
{
    QList<AgentModuleCategory> visible;
    if (!m_editor)
        return visible;
    for (const AgentModuleCategory& category : m_editor->categories()) {
        if (!category.visibleModules().isEmpty())
            visible.append(category);
    }
    return visible;
}

void AgentModuleCategoriesView::toggleExpanded(qint64 categoryId)
{
    const qsizetype at = m_isExpandeds.indexOf(categoryId);
    if (at >= 0)
        m_isExpandeds.removeAt(at);
    else
        m_isExpandeds.append(categoryId);
    rebuildList();
}

QList<AgentModuleItemView*> AgentModuleCategoriesView::cards() const
{
    return m_listHost ? m_listHost->findChildren<AgentModuleItemView*>() : QList<AgentModuleItemView*>();
}

// Asks isHidden() rather than isVisible(), which would also be false while the palette or its
// window is not yet on screen.
bool AgentModuleCategoriesView::isLoading() const
{
    return !m_spinner->isHidden();
}

// Typing "a" into an empty field rebuilds at once, because the shown list's searchMode is false;
// going on to "ab" keeps the mode, so the list waits for the delivery.
void AgentModuleCategoriesView::onSearchTextChanged(const QString& text)
{
    refreshSearchDecorations();
    m_debounce.start();
    // The list follows the live text at once: results while it is not empty, sections otherwise.
    if (!m_listHost || m_listHost->property("searchMode").toBool() != !text.isEmpty())
        rebuildList();
}

void AgentModuleCategoriesView::deliverSearch()
{
    const QString text = m_search->text();
    // The optional has no value before the first delivery, so even an empty text counts as new
    // then. A letter typed and removed within the pause leaves the text as last delivered, and no
    // search runs.
    if (m_lastDelivered && *m_lastDelivered == text)
        return;
    m_lastDelivered = text;
    searchModules(text);
}

// Run on text, focus, size and language changes, so it sets everything about the field anew. In a
// field 300 wide and 36 high, the 28 px clear button lands at x = 300 - 28 - 4 = 268, y = 4.
void AgentModuleCategoriesView::refreshSearchDecorations()
{
    const bool focused = m_search->hasFocus();
    m_magnifier->setSymbol(Symbol::MagnifyingGlass, focused ? &ColorResource::aPrimary : &ColorResource::aSecondary);
    m_clear->setVisible(!m_search->text().isEmpty());
    m_clear->setAccessibleName(qtTrId("Search_Clear"));
    m_search->setPlaceholderText(qtTrId("Search_Modules"));
    m_search->setAccessibleName(m_search->placeholderText());
    const int h = m_search->height();
    m_magnifier->move(8, (h - m_magnifier->height()) / 2);
    m_clear->move(m_search->width() - m_clear->width() - 4, (h - m_clear->height()) / 2);
}

void AgentModuleCategoriesView::rebuildList()
{
    // Lists are rebuilt whole: closed sections and the other mode build no cards.
    auto* host = new QWidget();
    host->setAutoFillBackground(false);
    const bool searching = !m_search->text().isEmpty();
    // Records the mode this list was built for; onSearchTextChanged() compares it with the live
    // text.
    host->setProperty("searchMode", searching);
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (searching) {
        for (const AgentModule& module : m_searchAgentModules)
            column->addWidget(new AgentModuleItemView(module, host));
    } else {
        for (const AgentModuleCategory& category : visibleCategories()) {
            const bool expanded = m_isExpandeds.contains(category.id);
            auto* header = new QPushButton(host);
            header->setObjectName(QStringLiteral("modulePalette.section.%1").arg(category.id));
            header->setFlat(true);
            header->setCursor(Qt::PointingHandCursor);
            header->setAccessibleName(category.name);
            header->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; text-align: left; }"));
            auto* headerRow = new QHBoxLayout(header);
            headerRow->setContentsMargins(12, 12, 12, 12);
            QLabel* name = style::label(category.name, kit::Fonts::regular14(), ColorResource::aPrimary, header);
            // Lets clicks on the name fall through to the header button beneath; the chevron does
            // the same.
            name->setAttribute(Qt::WA_TransparentForMouseEvents);
            headerRow->addWidget(name, 1);
            auto* chevron
                = new kit::SymbolView(expanded ? Symbol::ChevronUp : Symbol::ChevronDown, &ColorResource::aPrimary, 12, header);
            chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
            headerRow->addWidget(chevron);
            // A push button takes its size hint from its own text and icon, not from a layout
            // inside it, so the height is set here: the name plus 12 px above and below, 44 for a
            // 20 px label.
            header->setMinimumHeight(name->sizeHint().height() + 24);
            // The lambda needs its own copy of the id, as category refers into a temporary list
            // that ends with the loop.
            const qint64 id = category.id;
            connect(header, &QPushButton::clicked, this, [this, id] { toggleExpanded(id); });
            column->addWidget(header);
            if (expanded) {
                for (const AgentModule& module : category.visibleModules())
                    column->addWidget(new AgentModuleItemView(module, host));
            }
            column->addWidget(style::divider(Qt::Horizontal, host));
        }
    }
    // Takes up the spare height, so a short list stays at the top.
    column->addStretch(1);
    m_scroll->setWidget(host); // deletes the previous list
    m_listHost = host;
    m_spinner->setVisible(!m_editor || m_editor->categories().isEmpty());
    // The spinner lies over the scroll area as a sibling outside the layout, so it is raised and
    // centred by hand: x = 188 for a 24 px spinner in a 400 px view.
    m_spinner->raise();
    m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
}

void AgentModuleCategoriesView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
    refreshSearchDecorations();
}

// Only watches: the event always goes on to the base class, so the field still handles its own
// focus and resizing.
bool AgentModuleCategoriesView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_search
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut || event->type() == QEvent::Resize))
        refreshSearchDecorations();
    return QWidget::eventFilter(watched, event);
}

// Only the search field's texts are translated here; section headers show category.name as it
// stands, so the list need not be rebuilt.
void AgentModuleCategoriesView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        refreshSearchDecorations();
    QWidget::changeEvent(event);
}

} // namespace quorvel::skills
