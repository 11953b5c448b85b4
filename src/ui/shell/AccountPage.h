#pragma once
// The frame of the account pages (profile, settings, invitation): the "aBackground" page with 72
// points above and 24 below, a column centred between two spacers and at most 456 points wide
// holding the page's title and, 36 points below it, the page's content, and the account footer
// at the bottom. A page adds its content in order; a list row carries a divider along its bottom
// edge.

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QLayout;
class QScrollArea;
class QVBoxLayout;

namespace quorvel {
class AppState;
}

namespace quorvel::kit {
class FooterView;
}

namespace quorvel {

class AccountPage : public QWidget {
    Q_OBJECT
public:
    // name is the page's object name; its title is "<name>.title".
    AccountPage(const QString& name, AppState* state, QWidget* parent = nullptr);

protected:
    void setTitle(const QString& title);
    // Adds content below what the column holds; the column keeps it at the top.
    void addContent(QWidget* widget, int stretch = 0);
    void addContent(QLayout* layout);
    // Adds the scrolling list of rows (a widget with a layout of its own) that takes the rest of
    // the column, named name.
    QScrollArea* addList(QWidget* rows, const QString& name);
    // Adds a line between the column and the footer, spacing points below the column.
    void addAboveFooter(QLayout* layout, int spacing);
    // A list row: line with a divider in "aStroke" along its bottom edge.
    static QWidget* dividedRow(QHBoxLayout* line, QWidget* parent);

private:
    QVBoxLayout* m_root;
    QVBoxLayout* m_column;
    QLabel* m_title;
    kit::FooterView* m_footer;
};

} // namespace quorvel
