#pragma once
// The approval sheet of an agent's wallet request (connect or sign a message): a title, what is
// asked (agent, network, account), the content to approve in a scrolling box, the wallet
// password when signing, and Cancel / Confirm, which stay visible however long the content is.
// The sheet signs and sends nothing itself: it only reports the user's decision.

#include <QDialog>

class QLineEdit;
class QPushButton;
class QFormLayout;

namespace quorvel {

class ChatWalletSheet : public QDialog {
    Q_OBJECT
public:
    // withPassword: the sheet asks for the wallet password and Confirm needs one.
    ChatWalletSheet(const QString& title, bool withPassword, QWidget* parent = nullptr);

    // Adds a labelled line of what is asked (selectable text).
    void addDetail(const QString& label, const QString& value);
    // Sets the content to approve, shown in full in a scrolling box.
    void setContent(const QString& label, const QString& content);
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
    QFormLayout* m_details;
    QWidget* m_contentBox = nullptr;
    QLineEdit* m_password = nullptr;
    QPushButton* m_confirm;
};

} // namespace quorvel
