#pragma once
// The approval sheet of an agent's wallet request (connect, sign a message, send a transaction).
// Every kind has the same frame: the title with the close button, a divider, the request body (the
// agent's wallet address in a row of its own, dots, and the agent's row: its name, the message to
// sign or its explanation of the transaction), the wallet password when signing, and Confirm at the
// trailing edge. The sheet is never taller than the window it covers: the request body scrolls
// between the title and the password. The transaction sheet adds what the wallet read from the request under the body.
// The sheet signs and sends nothing itself: it only reports the user's decision.

#include "wallet/TypedDataPreview.h"
#include "wallet/WalletSigning.h"

#include <QDialog>

class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

namespace quorvel {

namespace kit {
class FilledButton;
class WrappingTextView;
} // namespace kit

class ChatWalletSheet : public QDialog {
    Q_OBJECT
public:
    enum class Kind { connect, signMessage, transaction };

    // The least width and the greatest height of each kind of sheet (a lower window bounds it more).
    static int minimumWidthOf(Kind kind);
    static int maximumHeightOf(Kind kind);

    explicit ChatWalletSheet(Kind kind, QWidget* parent = nullptr);

    // The connect sheet: the agent's address and the agent's name.
    static ChatWalletSheet* connectSheet(const QString& address, const QString& agentName, QWidget* parent);
    // The sign-message sheet: the agent's address and the message exactly as it is signed (raw
    // data in hex with what it is, a long message cut with its length).
    static ChatWalletSheet* signMessageSheet(const QString& address, const WalletMessageDisplay& message, QWidget* parent);
    // The sign-message sheet of typed data: the typed data laid out for reading in a scrolling
    // monospace box, domain first; for a permit the spender, the token and the amount it allows,
    // an unlimited one flagged. The sheet is wider and taller than the one of a plain message.
    static ChatWalletSheet* typedDataSheet(const QString& address, const TypedDataPreview& typedData, qsizetype byteCount,
                                           QWidget* parent);

    Kind kind() const { return m_kind; }

    // The wallet row's address (monospace; "" when the wallet holds none).
    void setAddress(const QString& address);
    // A line above the address in the wallet row (the transaction's chain).
    void setWalletLine(QWidget* line);
    // The agent row's text: the agent's name, the message or the agent's explanation. Raw data is
    // shown in the monospace face.
    void setAgentText(const QString& text, bool monospace = false);
    // A note under the agent row's text, in the secondary colour (what raw data is, a cut message).
    void addAgentNote(const QString& note);

    // Adds a labelled line of what is asked (selectable text); returns the value's label.
    QLabel* addDetail(const QString& label, const QString& value, bool monospace = false);
    // Adds a labelled control to the lines of what is asked.
    void addDetailWidget(const QString& label, QWidget* field);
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
    // The close button was pressed or the sheet was closed.
    void cancelled();

protected:
    void reject() override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void updateConfirm();

    Kind m_kind;
    QVBoxLayout* m_walletLines;
    QLabel* m_address;
    QVBoxLayout* m_agentColumn;
    kit::WrappingTextView* m_agentText;
    QVBoxLayout* m_requestColumn = nullptr;
    QVBoxLayout* m_extras;
    QVBoxLayout* m_warnings;
    QFormLayout* m_details;
    QPlainTextEdit* m_contentBox = nullptr;
    bool m_confirmAllowed = true;
    QLineEdit* m_password = nullptr;
    kit::FilledButton* m_confirm;
};

} // namespace quorvel
