#pragma once
// The settings page: the appearance (System, Dark, Light) and the interface language, each a
// labelled row with a pull-down menu that calls the application state, the application's
// version centred above the account footer. A choice takes effect at once everywhere; the menu
// labels always show the state's current values.

#include "model/Types.h"
#include "ui/shell/AccountPage.h"

class QLabel;
class QMenu;
class QToolButton;

namespace quorvel {
class AppState;
}

namespace quorvel {

class SettingsView : public AccountPage {
    Q_OBJECT
public:
    explicit SettingsView(AppState* state, QWidget* parent = nullptr);

    // The catalog key of a theme choice: "Theme_System", "Theme_Dark" or "Theme_Light".
    static const char* themeKey(quorvel::Theme theme);
    // The text of a language choice: its own name, then its English name in brackets.
    static QString languageChoiceText(quorvel::Language language);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void updateLabels();
    void buildMenus();

    AppState* m_state;
    QLabel* m_themeLabel;
    QLabel* m_languageLabel;
    QToolButton* m_themeButton;
    QToolButton* m_languageButton;
    QMenu* m_themeMenu;
    QMenu* m_languageMenu;
    QLabel* m_versionTitle;
    QLabel* m_version;
};

} // namespace quorvel
