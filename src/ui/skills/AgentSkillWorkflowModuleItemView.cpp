/*
 * Shows one workflow step as a card with a header and a row per visible form field, and writes
 * each input back to the step through its binding. build() makes the widgets from the step's
 * template, while refresh() brings later changes in, rebuilding only when the template itself has
 * changed. The event filter turns focus changes of the text fields and moves of the card into the
 * shared editor state, from which the tips panel is opened and placed. The step may be removed at
 * any time, so methods read it through the binding when they need it and stop if it is gone.
 * Removal is only requested by signal.
 */
#include "ui/skills/AgentSkillWorkflowModuleItemView.h"

#include "state/AppState.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/MultiSelectView.h"
#include "ui/kit/RemoteImageView.h"
#include "ui/kit/SingleSelectView.h"
#include "ui/skills/AgentSkillEditorState.h"
#include "ui/skills/AgentSkillWorkflowModuleSettingsView.h"
#include "ui/skills/ModuleStatusBadge.h"
#include "ui/skills/SkillsStyle.h"
#include "ui/skills/WorkflowDragHandle.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvel::skills {

using Type = AgentModuleConfig::FieldType;

namespace {

// Compared with the module's name exactly, including case. A match gives the card its suggestion
// button.
const QString kStrategyTemplate = QStringLiteral("Strategy Agent");

// Case does not matter here, so "Task" and "TASK" count as well. Such a field is shown without a
// title and with its own placeholder.
bool isTaskField(const AgentModuleConfig::Field& field)
{
    return field.id.toLower() == QLatin1String("task");
}

} // namespace

AgentSkillWorkflowModuleItemView::AgentSkillWorkflowModuleItemView(AppState* state, AgentSkillEditorState* editor,
                                                                   WorkflowModuleBinding module, QWidget* parent)
    : QWidget(parent), m_state(state), m_editor(editor), m_module(std::move(module)),
      m_handle(new WorkflowDragHandle(m_module.id(), this)), m_card(new QFrame(this)), m_cardLayout(new QVBoxLayout(m_card))
{
    setObjectName(QStringLiteral("workflowStep"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 12, 6);
    row->addStretch(1);
    row->addWidget(m_handle, 0, Qt::AlignVCenter);
    // With a stretch of 100 against 1 on either side, the card takes nearly all the width until it
    // reaches its maximum of 640 px. Further width goes to the two outer stretches, which keeps
    // the row centred.
    row->addWidget(m_card, 100);
    row->addStretch(1);
    m_handle->setAccessibleName(qtTrId("Module_Drag_Handle"));

    m_card->setObjectName(QStringLiteral("workflowCard"));
    m_card->setMaximumWidth(640);
    m_card->setStyleSheet(QStringLiteral("QFrame#workflowCard { background: %1; border-radius: 8px; }")
                              .arg(style::css(ColorResource::aBackground)));
    // The card's frame is reported in window coordinates, so the filter watches the card for moves
    // and resizes.
    m_card->installEventFilter(this);
    m_cardLayout->setContentsMargins(12, 12, 12, 12);
    m_cardLayout->setSpacing(12);
    build();
}

AgentSkillWorkflowModuleItemView::~AgentSkillWorkflowModuleItemView()
{
    // The filters go first, so that events sent during the rest of the teardown do not reach the
    // focus and frame reporting of a card that is half gone.
    for (QWidget* widget : m_formWidgets)
        widget->removeEventFilter(this);
    for (const FieldControl& control : m_controls) {
        if (control.editor)
            control.editor->removeEventFilter(this);
    }
    m_card->removeEventFilter(this);
    delete m_settings;
}

void AgentSkillWorkflowModuleItemView::clearForm()
{
    // Removing focused inputs must not report a focus loss of a card that is being rebuilt.
    for (QWidget* widget : m_formWidgets) {
        widget->removeEventFilter(this);
        widget->hide();
        // Deletion waits for the event loop, so a rebuild reached from a signal of one of these
        // widgets does not destroy the sender in the middle of its call. Until then the widget is
        // only hidden.
        widget->deleteLater();
    }
    m_formWidgets.clear();
    m_controls.clear();
    while (QLayoutItem* item = m_cardLayout->takeAt(0)) {
        if (QLayout* layout = item->layout())
            delete layout;
        delete item;
    }
}

// Replaces the whole content of the card. When the step no longer exists, the old form is still
// cleared and the card stays empty.
void AgentSkillWorkflowModuleItemView::build()
{
    // Read before the form and the set of focused editors are cleared, because the end of this
    // method needs the earlier answer.
    const bool wasFocused = isInputFocused();
    clearForm();
    m_focusedEditors.clear();
    const std::optional<AgentWorkflowModule> step = m_module.read();
    if (!step)
        return;
    const AgentModule& module = step->moduleTemplate;
    // Kept as the mark of what the widgets were built from. refresh() compares against it to
    // choose between a rebuild and an update in place.
    m_templateJson = module.toJson().toJson();

    // Header: icon, name, status, then the buttons behind an upright divider.
    auto* header = new QWidget(m_card);
    m_formWidgets.append(header);
    auto* head = new QHBoxLayout(header);
    head->setContentsMargins(0, 0, 0, 0);
    head->setSpacing(6);
    auto* icon = new kit::RemoteImageView(ImageResource::agent, 24, 8, header);
    icon->setSource(module.icon);
    head->addWidget(icon);
    QLabel* name = style::label(module.name, kit::Fonts::semibold14(), ColorResource::aPrimary, header);
    name->setObjectName(QStringLiteral("workflowCard.name"));
    name->setWordWrap(true);
    head->addWidget(name, 1);
    head->addWidget(new ModuleStatusBadge(module, header));
    QFrame* upright = style::divider(Qt::Vertical, header);
    upright->setFixedHeight(12);
    head->addWidget(upright);
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(0);
    if (module.name == kStrategyTemplate) {
        QToolButton* random
            = style::imageButton(ImageResource::random, ColorResource::aAccent, QStringLiteral("workflowCard.random"), header);
        random->setAccessibleName(qtTrId("Module_Random_Strategy"));
        random->setToolTip(random->accessibleName());
        connect(random, &QToolButton::clicked, this, &AgentSkillWorkflowModuleItemView::requestRandomStrategy);
        buttons->addWidget(random);
    }
    // The button appears only when there is something to set: a module whose setting fields are
    // all hidden, or that has none, gets no button.
    const bool hasSettings = std::any_of(module.config.settingFields.begin(), module.config.settingFields.end(),
                                         [](const auto& field) { return field.type != Type::Hidden; });
    if (hasSettings) {
        QToolButton* settings = style::imageButton(ImageResource::settings, ColorResource::aPrimary,
                                                   QStringLiteral("workflowCard.settings"), header);
        settings->setAccessibleName(qtTrId("Agent_Settings"));
        settings->setToolTip(settings->accessibleName());
        connect(settings, &QToolButton::clicked, this, [this] { setSettingsPresented(!isSettingsPresented()); });
        buttons->addWidget(settings);
    }
    QToolButton* remove
        = style::imageButton(ImageResource::destroy, ColorResource::aPrimary, QStringLiteral("workflowCard.remove"), header);
    remove->setAccessibleName(qtTrId("Module_Remove"));
    remove->setToolTip(remove->accessibleName());
    connect(remove, &QToolButton::clicked, this, &AgentSkillWorkflowModuleItemView::requestRemoval);
    buttons->addWidget(remove);
    head->addLayout(buttons);
    m_cardLayout->addWidget(header);

    // One row per form field that is not hidden.
    for (const AgentModuleConfig::FormField& field : module.config.formFields) {
        if (field.type == Type::Hidden)
            continue;
        auto* fieldRow = new QWidget(m_card);
        fieldRow->setObjectName(QStringLiteral("formRow.") + field.id);
        m_formWidgets.append(fieldRow);
        auto* column = new QVBoxLayout(fieldRow);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(12);
        if (!isTaskField(field) && !field.name.isEmpty()) {
            QLabel* title = style::label(field.name, kit::Fonts::semibold14(), ColorResource::aPrimary, fieldRow);
            title->setObjectName(QStringLiteral("formTitle"));
            title->setWordWrap(true);
            column->addWidget(title);
        }
        FieldControl control;
        control.id = field.id;
        // A field the step has no entry for yet reads as empty text.
        const QString value = step->formData.value(field.id);
        if (field.type == Type::Select || field.type == Type::MultiSelect) {
            const QStringList options = moduleFieldSelectedValues(field.attributes);
            kit::SelectFieldBase* select = nullptr;
            if (field.type == Type::Select)
                select = new kit::SingleSelectView(QStringLiteral("Agent_Options_Select_Tip"), options, 64);
            else
                select = new kit::MultiSelectView(QStringLiteral("Agent_Options_Select_Tip"), options);
            select->setObjectName(QStringLiteral("formField.") + field.id);
            select->setAccessibleName(field.name);
            // Set before the signal is connected, so showing the stored value does not write it
            // back to the step.
            select->setSelectedOption(value);
            // The id is copied because the handler outlives both this loop and the local step that
            // the field belongs to.
            const QString id = field.id;
            connect(select, &kit::SelectFieldBase::selectedOptionWritten, this,
                    [this, id](const QString& text) { m_module.setFormValue(id, text); });
            column->addWidget(style::selectFrame(select, fieldRow));
            control.select = select;
        } else {
            const QString placeholder
                = isTaskField(field) ? qtTrId("Module_Task_Placeholder") : moduleFieldPlaceholder(field.attributes, field.name);
            QPlainTextEdit* editor = style::fieldEditor(field.type == Type::Textarea ? 96 : 34, placeholder,
                                                        QStringLiteral("formField.") + field.id, fieldRow);
            if (!field.name.isEmpty())
                editor->setAccessibleName(field.name);
            // Text and cursor are set before the filter and the handler are attached, so filling
            // the field reports nothing.
            editor->setPlainText(value);
            editor->moveCursor(QTextCursor::End);
            editor->installEventFilter(this);
            const QString id = field.id;
            connect(editor, &QPlainTextEdit::textChanged, this, [this, editor, id] {
                const QString text = editor->toPlainText();
                // Skips the write when the step already holds this text, so a notification that
                // changes nothing does not start another round.
                if (text != m_module.formValue(id))
                    m_module.setFormValue(id, text);
            });
            column->addWidget(editor);
            control.editor = editor;
        }
        // One of the two pointers is filled, according to the field's type. The methods that walk
        // this list test which one it is.
        m_controls.append(control);
        m_cardLayout->addWidget(fieldRow);
    }
    // If the card had the focus and the new inputs do not, the shared state is told, or it would
    // go on treating this card as the edited one.
    if (wasFocused && !isInputFocused())
        reportFocusChange(false);
    // Editors handed out earlier by editor() or dropReceivers() are now due for deletion, so a
    // holder has to ask again.
    emit rebuilt();
}

// Brings the card in line with the step after a change from any side. A changed template means
// other fields, hence a rebuild. Changed values alone are put into the existing inputs, which keep
// their focus.
void AgentSkillWorkflowModuleItemView::refresh()
{
    const std::optional<AgentWorkflowModule> step = m_module.read();
    if (!step)
        return;
    if (step->moduleTemplate.toJson().toJson() != m_templateJson) {
        build();
        if (m_settings)
            m_settings->refresh();
        return;
    }
    for (const FieldControl& control : m_controls) {
        const QString value = step->formData.value(control.id);
        // Text typed here has already been written to the step, so it compares equal and the
        // cursor stays where the user has it.
        if (control.editor && control.editor->toPlainText() != value) {
            // The value comes from the step, so the editor's signals are held back while it is set
            // and nothing is written in return.
            const QSignalBlocker blocker(control.editor);
            control.editor->setPlainText(value);
            control.editor->moveCursor(QTextCursor::End);
        } else if (control.select && control.select->selectedOption() != value) {
            control.select->setSelectedOption(value);
        }
    }
    if (m_settings)
        m_settings->refresh();
}

// Returns null for an unknown id and also for a select field, whose control has no text editor.
QPlainTextEdit* AgentSkillWorkflowModuleItemView::editor(const QString& fieldId) const
{
    for (const FieldControl& control : m_controls) {
        if (control.id == fieldId)
            return control.editor;
    }
    return nullptr;
}

QList<QWidget*> AgentSkillWorkflowModuleItemView::dropReceivers() const
{
    QList<QWidget*> receivers;
    for (const FieldControl& control : m_controls) {
        // Qt delivers drag and drop events of a scrolling text editor to its viewport, so the
        // viewport is listed and not the editor.
        if (control.editor)
            receivers.append(control.editor->viewport());
    }
    return receivers;
}

// These are the same coordinates as the screen's reported frame, so the tips panel can subtract
// one from the other.
QRect AgentSkillWorkflowModuleItemView::cardFrameInWindow() const
{
    return QRect(m_card->mapTo(m_card->window(), QPoint(0, 0)), m_card->size());
}

void AgentSkillWorkflowModuleItemView::requestRemoval()
{
    const std::optional<AgentWorkflowModule> step = m_module.read();
    if (!step)
        return;
    // Ends the editing state before the request goes out, so the tips panel does not stay open for
    // a step about to disappear.
    if (isInputFocused() && m_editor)
        m_editor->setOnEidtModule(std::nullopt);
    emit removeRequested(*step);
}

void AgentSkillWorkflowModuleItemView::requestRandomStrategy()
{
    if (!m_state || !m_state->user())
        return;
    // Every press asks on its own; an answer goes to this step by its id, whatever its position
    // by then, and is dropped when the step has been removed.
    const WorkflowModuleBinding module = m_module;
    const QPointer<AgentSkillEditorState> editor = m_editor;
    QCoro::Task<AgentModuleStrategy> request = m_state->fetchRandomStrategy();
    auto onDone = [module, editor](const AgentModuleStrategy& strategy) {
        const bool applied = applyRandomStrategy(module, strategy);
        if (editor)
            emit editor->randomStrategyFinished(module.id(), applied);
    };
    auto onError = [module, editor](std::exception_ptr) {
        // A failed suggestion changes nothing and shows nothing; the button can be pressed again.
        if (editor)
            emit editor->randomStrategyFinished(module.id(), false);
    };
    startTask(nullptr, std::move(request), std::move(onDone), std::move(onError));
}

// Writes a suggestion into the step's form values and tells whether the step was still there to
// take it. It touches no widget: the inputs pick the values up through refresh().
bool AgentSkillWorkflowModuleItemView::applyRandomStrategy(const WorkflowModuleBinding& module,
                                                           const AgentModuleStrategy& strategy)
{
    if (!module.read())
        return false;
    module.setFormValue(QStringLiteral("task"), strategy.desc);
    // The list is stored as one string, so "RSI" and "MACD" become "RSI,MACD".
    module.setFormValue(QStringLiteral("Indicators"), strategy.indicators.join(QLatin1Char(',')));
    module.setFormValue(QStringLiteral("Entry"), strategy.entry);
    module.setFormValue(QStringLiteral("Exit"), strategy.exit);
    module.setFormValue(QStringLiteral("RiskManagement"), strategy.riskManagement);
    return true;
}

// Null until the settings have been opened for the first time.
AgentSkillWorkflowModuleSettingsView* AgentSkillWorkflowModuleItemView::settingsView() const
{
    return m_settings;
}

bool AgentSkillWorkflowModuleItemView::isSettingsPresented() const
{
    return m_settings && m_settings->isVisible();
}

void AgentSkillWorkflowModuleItemView::setSettingsPresented(bool presented)
{
    // Past this check, a request to close means the view is visible and therefore exists, so it
    // can be used below without a test.
    if (presented == isSettingsPresented())
        return;
    if (!presented) {
        m_settings->close();
        return;
    }
    if (!m_settings) {
        m_settings = new AgentSkillWorkflowModuleSettingsView(m_state, m_module, this);
    }
    // The step may have changed while the view was closed, so it is brought up to date before it
    // opens.
    m_settings->refresh();
    m_settings->open();
}

void AgentSkillWorkflowModuleItemView::reportFocusChange(bool focused)
{
    if (!m_editor)
        return;
    // Set before the step, because the screen's hover handler reads this flag to decide whether
    // the panel may close.
    m_editor->setOnEidtModuleFocused(focused);
    if (focused) {
        // The frame comes before the step, so a panel opened by the step's change already finds
        // the position of this card.
        m_editor->setOnEidtModuleFrame(cardFrameInWindow());
        m_editor->setOnEidtModule(m_module.read());
    } else if (m_editor->onEidtModule() && m_editor->onEidtModule()->id == m_module.id() && !m_editor->onEidtModuleTipsHover()) {
        m_editor->setOnEidtModule(std::nullopt);
    }
}

void AgentSkillWorkflowModuleItemView::reportFrameChange()
{
    // Only the card being edited may report, or another card moving in the list would drag the
    // tips panel to itself.
    if (isInputFocused() && m_editor)
        m_editor->setOnEidtModuleFrame(cardFrameInWindow());
}

// Returns false for each event, so the card and its editors still handle them as usual.
bool AgentSkillWorkflowModuleItemView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_card) {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            reportFrameChange();
        return false;
    }
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        // The answers before and after are compared, so an event that does not change whether the
        // card has focus sends no report.
        const bool before = isInputFocused();
        if (event->type() == QEvent::FocusIn)
            m_focusedEditors.insert(watched);
        else
            m_focusedEditors.remove(watched);
        if (before != isInputFocused())
            reportFocusChange(isInputFocused());
    }
    return false;
}

} // namespace quorvel::skills
