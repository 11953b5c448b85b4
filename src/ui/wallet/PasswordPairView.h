#pragma once
// The new-password pair of the create and import sheets: the new password beside its label, the
// live checklist of the four password rules, and the repetition. The checklist is evaluated on
// every change of the new password only (a fresh pair has every rule unmet).
#include "model/Types.h"

#include <QMap>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace quorvel::wallet {

class PasswordPairView : public QWidget {
    Q_OBJECT
public:
    // objectPrefix names the fields for tests and accessibility ("walletCreate" gives
    // "walletCreate.passwordField", "walletCreate.repeatField").
    PasswordPairView(const QString& objectPrefix, QWidget* parent = nullptr);

    QString password() const;
    QString repeatPassword() const;
    QLineEdit* passwordField() const { return m_password; }
    QLineEdit* repeatField() const { return m_repeat; }
    // Whether the rule is met by the password as last evaluated.
    bool isMet(PasswordRule rule) const { return m_rules.value(rule, false); }
    bool allRulesMet() const;
    // The check a Confirm makes: every rule met and the repetition equal.
    bool isAcceptable() const { return allRulesMet() && repeatPassword() == password(); }

protected:
    void changeEvent(QEvent* event) override;

private:
    void evaluate(const QString& password);
    void retranslate();
    void paintRules();

    QLabel* m_newLabel;
    QLabel* m_repeatLabel;
    QLineEdit* m_password;
    QLineEdit* m_repeat;
    QMap<PasswordRule, bool> m_rules;
    QMap<PasswordRule, QLabel*> m_ruleMarks;
    QMap<PasswordRule, QLabel*> m_ruleTexts;
};

} // namespace quorvel::wallet
