#pragma once
// What every sheet and alert does with the keyboard, in one place:
// - it opens with the focus in its first field: the one the sheet names, else its first text
//   field, else its confirming button;
// - Return and the keypad's Enter press its confirming button while that button shows and is
//   enabled; in a multi-line field Return stays a line break and Ctrl+Return confirms; in a
//   password field Return does nothing, so a typed password never confirms by itself: Tab leads
//   to the confirming button, and Return or Space there presses it;
// - Esc cancels (the dialog's own rejection; an alert's cancel button);
// - its close button is named "Close" for screen readers, in the interface language.
// A sheet whose confirming button changes with its step (a stack of pages) marks each page's
// button; Return presses the marked button that is on show.

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QDialog;
class QWidget;

namespace quorvel::kit {

class SheetKeys : public QObject {
    Q_OBJECT
public:
    // Gives `sheet` (a sheet or an alert) its keys; `confirm` (marked, and an alert's default
    // button) and `firstField` may be null. Lives as long as the sheet.
    static SheetKeys* install(QDialog* sheet, QAbstractButton* confirm = nullptr, QWidget* firstField = nullptr);
    // The keys of `sheet`, or null when it has none.
    static SheetKeys* of(const QDialog* sheet);
    // Marks `button` as the confirming button of the sheet page it is on.
    static void markConfirm(QAbstractButton* button);
    // Marks `field` as a password field: Return and Enter in it do nothing.
    static void markPasswordField(QWidget* field);

    void setFirstField(QWidget* field);
    // Names the close button (now and on every change of language).
    void setCloseButton(QAbstractButton* close);
    // The confirming button on show now, or null.
    QAbstractButton* confirmButton() const;
    // Moves the focus to the first field of what the sheet shows now (a sheet calls it when it
    // moves to another step).
    void focusFirstField();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit SheetKeys(QDialog* sheet);
    void nameCloseButton();

    QDialog* m_sheet;
    QPointer<QWidget> m_firstField;
    QPointer<QAbstractButton> m_close;
};

} // namespace quorvel::kit
