#pragma once
// The yellow "Tips" panel with its darker edge beside the focused workflow card: the module's
// description as markdown in a scroll area as tall as the card. The pointer inside the panel's
// content (not the empty strip below it) keeps the panel open; the panel reports that through the
// editor's shared state.

#include "model/AgentModule.h"

#include <QFrame>
#include <QPointer>

class QLabel;
class QScrollArea;

namespace quorvel::kit {
class MarkdownView;
}

namespace quorvel::skills {

class AgentSkillEditorState;

class AgentSkillModuleItemTip : public QFrame {
    Q_OBJECT
public:
    AgentSkillModuleItemTip(AgentSkillEditorState* editor, int tipWidth, QWidget* parent = nullptr);

    // Shows a module's description (nothing below the title when it has none).
    void setTemplate(const AgentModule& module);
    const AgentModule& moduleTemplate() const { return m_template; }
    // The panel's rectangle in the screen's coordinates: tipWidth wide and as high as the card,
    // its left edge 6 px right of the card and its top level with the card's top.
    static QRect placement(const QRect& cardFrame, const QRect& screenFrame, int tipWidth);

    // The content whose rectangle is the hover region, and the markdown in it.
    QWidget* content() const { return m_content; }
    kit::MarkdownView* markdown() const { return m_markdown; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void paintFrame();

    QPointer<AgentSkillEditorState> m_editor;
    AgentModule m_template;
    QScrollArea* m_scroll;
    QWidget* m_content;
    QLabel* m_title;
    QWidget* m_markdownHolder;
    kit::MarkdownView* m_markdown;
};

} // namespace quorvel::skills
