#pragma once
// The sheet that brings an existing wallet in from its recovery phrase: first the phrase (it must
// be a valid English BIP39 mnemonic exactly as typed), then the new password pair. The close
// button and Esc step back from the password step; nothing typed is lost by stepping back.
#include "ui/wallet/WalletSheet.h"

class QLabel;
class QPlainTextEdit;
class QStackedWidget;

namespace quorvel::wallet {

class PasswordPairView;

class WalletImportView : public WalletSheet {
    Q_OBJECT
public:
    static constexpr QSize sheetSize{560, 420};
    explicit WalletImportView(AppState* state, QWidget* parent = nullptr);

    int step() const;
    QPlainTextEdit* mnemonicBox() const { return m_mnemonic; }
    PasswordPairView* passwords() const { return m_pair; }

    // True when the text, exactly as typed, is a valid English BIP39 mnemonic.
    static bool isValidMnemonic(const QString& text);

protected:
    void retranslate() override;
    void closeRequested() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void next();
    void confirm();

    QStackedWidget* m_steps;
    QLabel* m_mnemonicLabel;
    QPlainTextEdit* m_mnemonic;
    WalletPrimaryButton* m_next;
    PasswordPairView* m_pair;
    WalletPrimaryButton* m_confirm;
};

} // namespace quorvel::wallet
