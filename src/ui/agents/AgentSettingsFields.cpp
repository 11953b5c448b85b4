/*
 * Puts a model menu, a level field, a memory switch and an introduction editor in one column and
 * emits changed() when their values change, whether by the user or through a setter. The model and
 * level are kept in fields beside their widgets, while the switch and editor hold their own
 * values. isValid() checks the model, level and introduction together. Nothing is saved here; the
 * owner reads the values.
 */
#include "ui/agents/AgentSettingsFields.h"

#include "model/Helpers.h"
#include "ui/agents/AgentsStyle.h"
#include "ui/kit/CheckBox.h"
#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/PopupPlacement.h"
#include "ui/kit/Theme.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvel {

namespace st = agents_style;

namespace {

// The model menu's field: the chosen model in a rounded box with 12 points of padding on every
// side, drawn here (the style sheet's padding is lost on a push button that carries a menu, and
// the text ran into the border).
class MenuField : public QPushButton {
public:
    explicit MenuField(QWidget* parent) : QPushButton(parent) {}

    // The height is at least 44: a font height of 18 gives 18 + 24 = 42, which is raised to 44.
    QSize sizeHint() const override
    {
        return QSize(fontMetrics().horizontalAdvance(text()) + 2 * kPadding, std::max(44, fontMetrics().height() + 2 * kPadding));
    }

protected:
    // Replaces the button's painting entirely, so the style draws no menu arrow or pressed look.
    // Text too long for the box ends in an ellipsis.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts the one-pixel border on pixel centres; otherwise antialiasing
        // would smear it over two.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(kit::Colors::color(hasFocus() ? ColorResource::AccentColor : ColorResource::aStroke), 1));
        painter.setBrush(kit::Colors::color(ColorResource::aBackground));
        painter.drawRoundedRect(box, 16, 16);
        const QRect inside = rect().adjusted(kPadding, kPadding, -kPadding, -kPadding);
        painter.setPen(kit::Colors::color(ColorResource::aPrimary));
        painter.setFont(font());
        painter.drawText(inside, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideRight, inside.width()));
    }

private:
    static constexpr int kPadding = 12;
};

} // namespace

// The prefix starts the object names of the fields, so two instances with different prefixes can
// be told apart by style sheets and lookups.
AgentSettingsFields::AgentSettingsFields(const QString& prefix, int introductionMaxHeight, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    // Adds the label to the column at once, so the order of the calls is the order on screen.
    auto title = [&](const QString& name) {
        QLabel* l = st::label(kit::Fonts::semibold16(), ColorResource::aPrimary, this, prefix + name);
        l->setContentsMargins(0, 16, 0, 0);
        layout->addWidget(l);
        return l;
    };

    m_modelTitle = title(QStringLiteral(".modelTitle"));
    m_modelButton = new MenuField(this);
    m_modelButton->setObjectName(prefix + QStringLiteral(".modelMenu"));
    m_modelButton->setAutoDefault(false);
    m_modelButton->setFont(kit::Fonts::regular14());
    m_modelButton->setMinimumHeight(44);
    m_modelButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The button keeps this one menu for good; setModels() only refills it.
    m_modelButton->setMenu(new QMenu(m_modelButton));
    kit::keepInWindow(m_modelButton->menu());
    // MenuField looks up its colours while painting, so a repaint is enough to follow the theme.
    connect(kit::Theme::instance(), &kit::Theme::changed, m_modelButton, qOverload<>(&QWidget::update));
    layout->addWidget(m_modelButton);

    m_levelTitle = title(QStringLiteral(".levelTitle"));
    m_levelField = new QLineEdit(this);
    m_levelField->setObjectName(prefix + QStringLiteral(".levelField"));
    m_levelField->setFont(kit::Fonts::regular14());
    m_levelField->setMaximumWidth(240);
    m_levelField->setMinimumHeight(36);
    m_levelField->setText(QStringLiteral("0"));
    st::bindStyle(m_levelField, [] {
        return QStringLiteral("QLineEdit { padding: 0 12px; color: %1; background: %2; border: 1px solid %3;"
                              " border-radius: 8px; }")
            .arg(st::css(ColorResource::aPrimary), st::css(ColorResource::aBackground), st::css(ColorResource::aStroke));
    });
    // textEdited fires for the user's edits only. With textChanged, the setText() in
    // setThinkDeepLevel() would come back here and emit changed() twice.
    connect(m_levelField, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_level = parseLevel(text);
        emit changed();
    });
    layout->addWidget(m_levelField);

    m_dreamingTitle = title(QStringLiteral(".dreamingTitle"));
    m_dreamingSwitch = new kit::CheckBox(this);
    m_dreamingSwitch->setObjectName(prefix + QStringLiteral(".dreamingSwitch"));
    // Set before the signal is connected, so the starting value is not reported as a change.
    m_dreamingSwitch->setChecked(true);
    connect(m_dreamingSwitch, &QCheckBox::toggled, this, &AgentSettingsFields::changed);
    layout->addWidget(m_dreamingSwitch);

    m_introductionTitle = title(QStringLiteral(".introductionTitle"));
    auto* editorBox = new QWidget(this);
    auto* stack = new QGridLayout(editorBox);
    stack->setContentsMargins(0, 0, 0, 0);
    m_introduction = new QPlainTextEdit(editorBox);
    m_introduction->setObjectName(prefix + QStringLiteral(".introductionEditor"));
    m_introduction->setFont(kit::Fonts::regular14());
    m_introduction->setMinimumHeight(84);
    m_introduction->setMaximumHeight(introductionMaxHeight);
    m_introduction->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_introduction->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    st::bindStyle(m_introduction, [] {
        return QStringLiteral("QPlainTextEdit { padding: 8px; color: %1; background: %2; border: 1px solid %3;"
                              " border-radius: 16px; }")
            .arg(st::css(ColorResource::aPrimary), st::css(ColorResource::aBackground), st::css(ColorResource::aStroke));
    });
    m_placeholder = st::label(kit::Fonts::regular14(), ColorResource::aStroke, editorBox,
                              prefix + QStringLiteral(".introductionPlaceholder"));
    m_placeholder->setContentsMargins(18, 12, 18, 12);
    // Clicks on the hint must reach the editor beneath it.
    m_placeholder->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_placeholder->setWordWrap(true);
    stack->addWidget(m_introduction, 0, 0);
    // Over the editor's top, as wide as the editor: it wraps where the typed text would.
    stack->addWidget(m_placeholder, 0, 0, Qt::AlignTop);
    // Fires for setPlainText() as well, which is why setIntroduction() emits nothing itself.
    connect(m_introduction, &QPlainTextEdit::textChanged, this, [this] {
        updatePlaceholder();
        emit changed();
    });
    layout->addWidget(editorBox);

    applyTexts();
    updateModelButton();
}

// Turns typed text into a level, with 0 for anything that is not a whole number. "12" gives 12,
// while an empty field, "-", "1a" and " 3" give 0.
qint64 AgentSettingsFields::parseLevel(const QString& text)
{
    // Only ASCII digits after an optional sign; parseInt takes care of the range.
    QStringView digits(text);
    // Drops one sign only: in "--4" a minus is left over and the loop rejects it.
    if (digits.startsWith(QLatin1Char('+')) || digits.startsWith(QLatin1Char('-')))
        digits = digits.mid(1);
    if (digits.isEmpty())
        return 0;
    for (QChar c : digits) {
        // A plain range test, because QChar::isDigit() would also accept digits of other scripts.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    }
    // The whole text goes in, sign included. A number that cannot be parsed becomes 0, which
    // isValid() refuses.
    return parseInt(text).value_or(0);
}

// Needs a non-empty model, a level of at least 1 and an introduction that is more than blanks. An
// introduction of blanks hides the placeholder but still fails here.
bool AgentSettingsFields::isValid() const
{
    return m_model && !m_model->isEmpty() && m_level > 0 && !introduction().trimmed().isEmpty();
}

// Refills the menu only. The chosen model stays as it is, even if the new list lacks it, and
// changed() is not emitted.
void AgentSettingsFields::setModels(const QStringList& models)
{
    m_models = models;
    QMenu* menu = m_modelButton->menu();
    // Also deletes the actions the menu owns, and their connections with them.
    menu->clear();
    for (const QString& model : models) {
        QAction* action = menu->addAction(model);
        action->setObjectName(QStringLiteral("model:") + model);
        // The model is captured by copy, because the action is triggered long after the loop
        // variable has gone.
        connect(action, &QAction::triggered, this, [this, model] {
            m_model = model;
            updateModelButton();
            emit changed();
        });
    }
}

// An empty optional clears the choice, leaving the button blank and the form invalid. changed() is
// emitted even if the model is the same as before.
void AgentSettingsFields::setSelectedModel(std::optional<QString> model)
{
    m_model = std::move(model);
    updateModelButton();
    emit changed();
}

// Sets the field directly without range checks; a level of 0 or less is shown but makes the form
// invalid. The signal is emitted by hand because setText() does not fire textEdited.
void AgentSettingsFields::setThinkDeepLevel(qint64 level)
{
    m_level = level;
    m_levelField->setText(QString::number(level));
    emit changed();
}

bool AgentSettingsFields::memorySummary() const
{
    return m_dreamingSwitch->isChecked();
}

void AgentSettingsFields::setMemorySummary(bool on)
{
    // changed() comes from the switch's toggled signal, so setting the value it already has
    // reports nothing.
    m_dreamingSwitch->setChecked(on);
}

QString AgentSettingsFields::introduction() const
{
    return m_introduction->toPlainText();
}

void AgentSettingsFields::setIntroduction(const QString& text)
{
    m_introduction->setPlainText(text);
}

void AgentSettingsFields::updateModelButton()
{
    m_modelButton->setText(m_model.value_or(QString()));
}

void AgentSettingsFields::updatePlaceholder()
{
    // Shown only while the text is exactly empty; blanks hide it.
    m_placeholder->setVisible(m_introduction->toPlainText().isEmpty());
}

void AgentSettingsFields::applyTexts()
{
    m_modelTitle->setText(qtTrId("Agent_Model"));
    m_levelTitle->setText(qtTrId("Agent_Think_Deep_Level"));
    m_dreamingTitle->setText(qtTrId("Agent_Dreaming"));
    m_introductionTitle->setText(qtTrId("Agent_Introduction"));
    m_dreamingSwitch->setAccessibleName(qtTrId("Agent_Dreaming"));
    m_levelField->setAccessibleName(qtTrId("Agent_Think_Deep_Level"));
    m_modelButton->setAccessibleName(qtTrId("Agent_Model"));
    m_introduction->setAccessibleName(qtTrId("Agent_Introduction"));
    m_placeholder->setText(qtTrId("Agent_Introduction_Placeholder"));
    updatePlaceholder();
}

// A language change replaces titles, accessible names and the placeholder; the entered values
// stay.
void AgentSettingsFields::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
}

} // namespace quorvel
