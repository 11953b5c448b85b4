#pragma once
// The pieces every wallet sheet is built from: the sheet itself (a window-modal dialog on the
// background colour, its column padded 24 px at the sides), the title row with its close button,
// the password block and the primary button that gives way to a spinner while the sheet is busy.
// The pieces keep no state of their own beyond what they show; the sheet owns the password text
// and the busy flag.
#include "state/AppState.h"
#include "state/TaskStarter.h"
#include "ui/kit/FilledButton.h"

#include <QDialog>
#include <QPointer>
#include <exception>

class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

namespace quorvel {
class AppState;
}
namespace quorvel::kit {
class FilledButton;
class Spinner;
} // namespace quorvel::kit

namespace quorvel::wallet {

// The title row: the title, a flexible space and the close button; 72 px high with a divider
// along its bottom edge across the padded column.
class WalletSheetTitle : public QWidget {
    Q_OBJECT
public:
    explicit WalletSheetTitle(QWidget* parent = nullptr);
    void setTitle(const QString& text);
    QString title() const;
    QToolButton* closeButton() const { return m_close; }

Q_SIGNALS:
    void closeClicked();

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_title;
    QToolButton* m_close;
};

// The password block: its label above a masked field in a rounded outline. Return in the field
// does nothing; only the primary button acts (see kit::SheetKeys).
class WalletPasswordField : public QWidget {
    Q_OBJECT
public:
    explicit WalletPasswordField(QWidget* parent = nullptr);
    void setLabel(const QString& text);
    QLineEdit* field() const { return m_field; }
    QString password() const;
    void clear();

protected:
    void changeEvent(QEvent* event) override;

private:
    QLabel* m_label;
    QLineEdit* m_field;
};

// The action row: a flexible space and the button at the trailing edge, or a spinner in its
// place while the sheet is busy. The button is never disabled.
class WalletPrimaryButton : public QWidget {
    Q_OBJECT
public:
    explicit WalletPrimaryButton(QWidget* parent = nullptr);
    void setTitle(const QString& text);
    void setProcessing(bool processing);
    bool isProcessing() const { return m_processing; }
    kit::FilledButton* button() const { return m_button; }

Q_SIGNALS:
    void clicked();

private:
    kit::FilledButton* m_button;
    kit::Spinner* m_spinner;
    bool m_processing = false;
};

// A line edit drawn without its own frame inside a rounded outline of the stroke colour.
class OutlinedLineEdit : public QWidget {
    Q_OBJECT
public:
    explicit OutlinedLineEdit(QWidget* parent = nullptr);
    QLineEdit* field() const { return m_field; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLineEdit* m_field;
};

// The base of every wallet sheet: window-modal, fixed size, deleted when closed, texts in the
// interface language's locale, the keys of every sheet (kit::SheetKeys) with its primary button. Subclasses fill column() and re-read their texts in retranslate().
// Closing clears every password field of the sheet.
class WalletSheet : public QDialog {
    Q_OBJECT
public:
    WalletSheet(AppState* state, QSize size, const QString& objectName, QWidget* parent);

    AppState* state() const { return m_state; }
    WalletSheetTitle* titleRow() const { return m_title; }

    // Presents the sheet over its parent's window without blocking.
    void present();

protected:
    QVBoxLayout* column() const { return m_column; }
    // Re-reads every visible text (at construction and on a language change).
    virtual void retranslate() = 0;
    // What the title row's close button does (dismisses unless overridden).
    virtual void closeRequested() { reject(); }
    void changeEvent(QEvent* event) override;
    void done(int result) override;
    void paintEvent(QPaintEvent* event) override;

    // Sets the busy flag and runs a wallet task that outlives the sheet: onSuccess (with the
    // task's value, if it has one) runs only while the sheet is still open; a failure always
    // reaches the error toast. Both clear the busy flag first.
    template <typename T, typename OnSuccess>
    void runTask(QCoro::Task<T> task, OnSuccess onSuccess)
    {
        setProcessing(true);
        QPointer<WalletSheet> self(this);
        QPointer<AppState> state(m_state);
        startTask(
            nullptr, std::move(task),
            [self, onSuccess](auto&&... value) {
                if (!self)
                    return;
                self->setProcessing(false);
                onSuccess(std::forward<decltype(value)>(value)...);
            },
            [self, state](std::exception_ptr error) {
                if (self)
                    self->setProcessing(false);
                if (state)
                    state->showError(error);
            });
    }
    bool isProcessing() const;
    void setProcessing(bool processing);

    // The sheet's copy button: the "copy" image on a plain rounded button, padded 8 px.
    QToolButton* makeCopyButton(const QString& objectName);

    // Copies a secret (phrase or key) to the clipboard, marked for clipboard managers, cleared
    // after a minute when still there, and shows the "Copied" toast.
    void copySecret(const QString& text);

private:
    AppState* m_state;
    QVBoxLayout* m_column;
    WalletSheetTitle* m_title;
    bool m_processing = false;
};

} // namespace quorvel::wallet
