#pragma once
// The four settings of an agent that the creation and configuration forms share: the model menu,
// the think-deep level, the dreaming (memory summary) switch and the introduction, each under its
// title. Holds the values the user chose; the forms read them and decide what to send.

#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace quorvel {

class AgentSettingsFields : public QWidget {
    Q_OBJECT
public:
    // `objectPrefix` names the controls ("createAgent" gives "createAgent.levelField", ...);
    // the introduction editor grows up to `introductionMaxHeight`.
    AgentSettingsFields(const QString& objectPrefix, int introductionMaxHeight, QWidget* parent = nullptr);

    // The models the menu offers.
    void setModels(const QStringList& models);
    std::optional<QString> selectedModel() const { return m_model; }
    void setSelectedModel(std::optional<QString> model);
    qint64 thinkDeepLevel() const { return m_level; }
    void setThinkDeepLevel(qint64 level);
    bool memorySummary() const;
    void setMemorySummary(bool on);
    QString introduction() const;
    void setIntroduction(const QString& text);

    // The level as the user typed it: a signed decimal 64-bit number ("+7" is 7); anything else
    // (empty, a lone sign, letters, a number out of range) is 0.
    static qint64 parseLevel(const QString& text);
    // Whether the values may be sent: a chosen, non-empty model, a positive level and an
    // introduction that is not blank.
    bool isValid() const;

signals:
    // Any value changed.
    void changed();

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyTexts();
    void updateModelButton();
    void updatePlaceholder();

    QStringList m_models;
    std::optional<QString> m_model;
    qint64 m_level = 0;
    QLabel* m_modelTitle;
    QLabel* m_levelTitle;
    QLabel* m_dreamingTitle;
    QLabel* m_introductionTitle;
    QPushButton* m_modelButton;
    QLineEdit* m_levelField;
    QCheckBox* m_dreamingSwitch;
    QPlainTextEdit* m_introduction;
    QLabel* m_placeholder;
};

} // namespace quorvel
