/*
 * Builds two masked password fields with a rule checklist between them and keeps the checklist in
 * step with the first field. An edit of that field goes to evaluate, which refills m_rules, and
 * from there to paintRules, which turns the stored results into colours. A theme change enters at
 * paintRules and a language change at retranslate, so neither checks the password again. The three
 * rule maps are filled once in the constructor under the same keys, and the other methods rely on
 * that.
 */
#include "ui/wallet/PasswordPairView.h"

#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Icons.h"
#include "ui/kit/SheetKeys.h"
#include "ui/kit/Theme.h"
#include "ui/wallet/WalletSheet.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace quorvel::wallet {

namespace {

// The returned row has no parent yet; the caller has to add it to a layout, which then owns it.
// The fixed label width of 126 plus the spacing of 24 puts the field 150 pixels from the left.
QHBoxLayout* fieldRow(QLabel* label, QWidget* field)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(24);
    label->setFont(kit::Fonts::semibold14());
    label->setFixedWidth(126);
    // Longer languages wrap inside the fixed label column instead of being cut.
    label->setWordWrap(true);
    kit::Colors::bindForeground(label, QStringLiteral("aPrimary"));
    row->addWidget(label);
    row->addWidget(field, 1);
    return row;
}

} // namespace

PasswordPairView::PasswordPairView(const QString& objectPrefix, QWidget* parent)
    : QWidget(parent), m_newLabel(new QLabel(this)), m_repeatLabel(new QLabel(this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(6);

    auto* newField = new OutlinedLineEdit(this);
    m_password = newField->field();
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setObjectName(objectPrefix + QStringLiteral(".passwordField"));
    kit::SheetKeys::markPasswordField(m_password);
    column->addLayout(fieldRow(m_newLabel, newField));

    auto* checklistRow = new QHBoxLayout;
    checklistRow->setContentsMargins(0, 0, 0, 12);
    // Matches the 126 + 24 of fieldRow so that the checklist lines up with the input fields; the
    // numbers have to change together.
    checklistRow->addSpacing(150);
    auto* checklist = new QVBoxLayout;
    checklist->setSpacing(0);
    for (PasswordRule rule : allPasswordRules()) {
        // Each rule needs its entry here, because evaluate only walks the keys already in the map.
        // A rule left out would not be checked at all.
        m_rules.insert(rule, false);
        auto* line = new QHBoxLayout;
        line->setSpacing(6);
        auto* mark = new QLabel(this);
        mark->setObjectName(objectPrefix + QStringLiteral(".ruleMark.") + rawValue(rule));
        mark->setFixedSize(14, 18);
        auto* text = new QLabel(this);
        text->setFont(kit::Fonts::regular12());
        text->setFixedHeight(18);
        text->setObjectName(objectPrefix + QStringLiteral(".rule.") + rawValue(rule));
        line->addWidget(mark);
        line->addWidget(text, 1);
        checklist->addLayout(line);
        m_ruleMarks.insert(rule, mark);
        m_ruleTexts.insert(rule, text);
    }
    checklistRow->addLayout(checklist, 1);
    column->addLayout(checklistRow);

    auto* repeatField = new OutlinedLineEdit(this);
    m_repeat = repeatField->field();
    m_repeat->setEchoMode(QLineEdit::Password);
    m_repeat->setObjectName(objectPrefix + QStringLiteral(".repeatField"));
    kit::SheetKeys::markPasswordField(m_repeat);
    column->addLayout(fieldRow(m_repeatLabel, repeatField));

    connect(m_password, &QLineEdit::textChanged, this, &PasswordPairView::evaluate);
    connect(kit::Theme::instance(), &kit::Theme::changed, this, &PasswordPairView::paintRules);
    // Both calls use the labels and fields created above, so they come last. No evaluate is needed
    // first, as the rules were just inserted as unmet.
    retranslate();
    paintRules();
}

QString PasswordPairView::password() const
{
    return m_password->text();
}

QString PasswordPairView::repeatPassword() const
{
    return m_repeat->text();
}

// Reads the results stored by the last evaluate and stops at the first unmet rule.
bool PasswordPairView::allRulesMet() const
{
    for (bool met : m_rules)
        if (!met)
            return false;
    return true;
}

void PasswordPairView::evaluate(const QString& password)
{
    // Overwrites values but adds no keys, so the key set stays the one built in the constructor.
    for (auto it = m_rules.begin(); it != m_rules.end(); ++it)
        it.value() = isSatisfied(it.key(), password);
    paintRules();
}

void PasswordPairView::paintRules()
{
    for (auto it = m_rules.cbegin(); it != m_rules.cend(); ++it) {
        // A rule still unmet is drawn faded, so the met ones stand out.
        const QColor color = it.value() ? kit::Colors::color(QStringLiteral("aAccent"))
                                        : kit::Colors::withOpacity(kit::Colors::color(QStringLiteral("aSecondary")), 0.6);
        // value() gives a null pointer for a missing key, so a rule in m_rules must also have its
        // mark and its text label.
        QLabel* mark = m_ruleMarks.value(it.key());
        mark->setPixmap(kit::Icons::symbol(kit::Icons::freedesktopName(QStringLiteral("checkmark")), color).pixmap(12, 12));
        QLabel* text = m_ruleTexts.value(it.key());
        // Starts from a copy of the label's own palette so that only the text colour changes.
        QPalette palette = text->palette();
        palette.setColor(QPalette::WindowText, color);
        text->setPalette(palette);
        // Sighted users see the state by colour alone; this puts it into words for assistive
        // tools.
        text->setAccessibleDescription(it.value() ? QStringLiteral("met") : QStringLiteral("unmet"));
    }
}

void PasswordPairView::retranslate()
{
    m_newLabel->setText(qtTrId("Wallet_New_Password"));
    m_repeatLabel->setText(qtTrId("Wallet_Repeat_Password"));
    // The accessible names are read back from the labels, so the labels must have their new text
    // first.
    m_password->setAccessibleName(m_newLabel->text());
    m_repeat->setAccessibleName(m_repeatLabel->text());
    for (auto it = m_ruleTexts.cbegin(); it != m_ruleTexts.cend(); ++it)
        it.value()->setText(qtTrId(textKey(it.key()).toUtf8().constData()));
}

void PasswordPairView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace quorvel::wallet
