/*
 * Filters the events of one dialog: showing it places the focus, a language change renames the
 * close button, and Return or Enter clicks the confirming button. Confirming buttons and password
 * fields are marked by dynamic properties on the widgets themselves and looked up when a key
 * arrives, so a page may mark its button at any time. The filter is a direct child of the sheet
 * and is found again by its object name.
 */
#include "ui/kit/SheetKeys.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace quorvel::kit {

namespace {

constexpr char confirmProperty[] = "quorvelSheetConfirm";
constexpr char passwordProperty[] = "quorvelSheetPassword";

// A read-only editor does not count, since nothing can be typed there; a null widget fails each
// cast and gives false.
bool isTextField(const QWidget* widget)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return !line->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return !plain->isReadOnly();
    if (const auto* rich = qobject_cast<const QTextEdit*>(widget))
        return !rich->isReadOnly();
    return qobject_cast<const QAbstractSpinBox*>(widget) != nullptr;
}

} // namespace

SheetKeys::SheetKeys(QDialog* sheet) : QObject(sheet), m_sheet(sheet)
{
    // of() searches for this name, so the two must stay equal.
    setObjectName(QStringLiteral("sheetKeys"));
    sheet->installEventFilter(this);
}

SheetKeys* SheetKeys::install(QDialog* sheet, QAbstractButton* confirm, QWidget* firstField)
{
    // An existing filter is reused, so a second call can add a button or field without a key press
    // being handled twice.
    SheetKeys* keys = of(sheet);
    if (!keys)
        keys = new SheetKeys(sheet);
    if (confirm) {
        markConfirm(confirm);
        // A message box takes only a QPushButton as its default; other kinds of button are just
        // marked.
        if (auto* alert = qobject_cast<QMessageBox*>(sheet); alert && qobject_cast<QPushButton*>(confirm))
            alert->setDefaultButton(static_cast<QPushButton*>(confirm));
    }
    if (firstField)
        keys->setFirstField(firstField);
    return keys;
}

SheetKeys* SheetKeys::of(const QDialog* sheet)
{
    return sheet ? sheet->findChild<SheetKeys*>(QStringLiteral("sheetKeys"), Qt::FindDirectChildrenOnly) : nullptr;
}

void SheetKeys::markConfirm(QAbstractButton* button)
{
    button->setProperty(confirmProperty, true);
}

void SheetKeys::markPasswordField(QWidget* field)
{
    field->setProperty(passwordProperty, true);
}

void SheetKeys::setFirstField(QWidget* field)
{
    m_firstField = field;
}

void SheetKeys::setCloseButton(QAbstractButton* close)
{
    m_close = close;
    nameCloseButton();
}

void SheetKeys::nameCloseButton()
{
    if (m_close)
        m_close->setAccessibleName(qtTrId("Close"));
}

QAbstractButton* SheetKeys::confirmButton() const
{
    for (QAbstractButton* button : m_sheet->findChildren<QAbstractButton*>()) {
        // Several pages may each hold a marked button. isVisibleTo leaves the sheet's own
        // visibility out of the test, and the window check skips buttons of dialogs nested under
        // the sheet.
        if (button->property(confirmProperty).toBool() && button->window() == m_sheet && button->isVisibleTo(m_sheet))
            return button;
    }
    return nullptr;
}

void SheetKeys::focusFirstField()
{
    const auto usable = [this](QWidget* widget) {
        return widget && widget->window() == m_sheet && widget->isVisibleTo(m_sheet) && widget->isEnabled()
            && (widget->focusPolicy() & Qt::TabFocus);
    };
    QWidget* target = usable(m_firstField) ? m_firstField.data() : nullptr;
    // The focus chain is a ring, so coming back to the sheet ends the search; a usable named field
    // skips the loop altogether.
    for (QWidget* widget = m_sheet->nextInFocusChain(); !target && widget && widget != m_sheet;
         widget = widget->nextInFocusChain()) {
        if (usable(widget) && isTextField(widget))
            target = widget;
    }
    if (QAbstractButton* confirm = confirmButton(); !target && usable(confirm))
        target = confirm;
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

bool SheetKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_sheet)
        return false;
    switch (event->type()) {
    case QEvent::Show: focusFirstField(); break;
    case QEvent::LanguageChange: nameCloseButton(); break;
    case QEvent::KeyPress: {
        // Keys reach the sheet only when the focused control left them: a multi-line field keeps
        // a plain Return for its line break, so what arrives here is a confirmation.
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The password stays typed and nothing starts: the user presses the button itself.
        if (const QWidget* focus = m_sheet->focusWidget(); enter && focus && focus->property(passwordProperty).toBool())
            return true;
        // Keypad Enter carries the keypad flag, and Ctrl+Return must confirm too, so both flags
        // are ignored. Shift+Return keeps its Shift and goes on to the dialog.
        const Qt::KeyboardModifiers others = key->modifiers() & ~(Qt::KeypadModifier | Qt::ControlModifier);
        if (!enter || others != Qt::NoModifier)
            break;
        QAbstractButton* confirm = confirmButton();
        if (!confirm)
            break;
        if (confirm->isEnabled())
            confirm->click();
        // The key is consumed even when the button is disabled; otherwise QDialog would handle it
        // and could press a default button.
        return true;
    }
    default: break;
    }
    return false;
}

} // namespace quorvel::kit
