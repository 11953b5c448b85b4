#pragma once
// The approval sheet of an agent's wallet request (connect, sign a message, send a transaction): a
// title, what is asked (agent, network, accounts), warnings, the content to approve in a scrolling
// box, the wallet password when signing, and Cancel / Confirm, which stay visible however long the
// content is. The sheet signs and sends nothing itself: it only reports the user's decision.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QFormLayout;
class QVBoxLayout;

namespace quorvel {

class ChatWalletSheet : public QDialog {
    Q_OBJECT
public:
    // withPassword: the sheet asks for the wallet password and Confirm needs one.
    ChatWalletSheet(const QString& title, bool withPassword, QWidget* parent = nullptr);

    // Adds a labelled line of what is asked (selectable text); returns the value's label.
    QLabel* addDetail(const QString& label, const QString& value);
    // Adds a labelled control (a chain menu) to the lines of what is asked.
    void addDetailWidget(const QString& label, QWidget* field);
    // Adds a labelled text of the agent's own in a small scrolling box of its own, apart from what
    // the wallet read from the request.
    void addNote(const QString& label, const QString& text);
    // Adds a warning in red under the lines of what is asked; returns its label.
    QLabel* addWarning(const QString& text);
    // Sets the content to approve, shown in full in a scrolling box.
    void setContent(const QString& label, const QString& content);
    // Replaces the content's text.
    void updateContent(const QString& content);
    // Whether Confirm may be pressed apart from the password (a chain must be chosen first).
    void setConfirmAllowed(bool allowed);
    // The typed password ("" without a password field).
    QString password() const;

Q_SIGNALS:
    // Confirm was pressed (with a password when one is asked for).
    void confirmed(const QString& password);
    // Cancel was pressed or the sheet was closed.
    void cancelled();

protected:
    void reject() override;

private:
    void updateConfirm();

    QVBoxLayout* m_warnings;
    QFormLayout* m_details;
    QPlainTextEdit* m_contentBox = nullptr;
    bool m_confirmAllowed = true;
    QLineEdit* m_password = nullptr;
    QPushButton* m_confirm;
};

} // namespace quorvel
