#pragma once
// What the single and the multiple choice dropdowns share: the closed field (the current text or
// the placeholder, then the "chevron.down" mark), and the option list that a click on the field
// opens as a popup anchored below it, with the placeholder as its pinned heading.
//
// The control edits one text that belongs to its parent: the parent sets it with
// setSelectedOption, and the control reports each write of its own with selectedOptionWritten.
// Nothing here draws a background or a border around the field; the parent does.

#include <QFrame>
#include <QLabel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace quorvel::kit {

class SelectOptionRow;
class SymbolView;

class SelectFieldBase : public QWidget {
    Q_OBJECT
public:
    ~SelectFieldBase() override;

    // The bound text.
    const QString& selectedOption() const { return m_selected; }
    // The parent's new value of the bound text; shown at once, not reported back.
    void setSelectedOption(const QString& text);

    const QString& placeholderKey() const { return m_placeholderKey; }
    const QStringList& options() const { return m_options; }

    // Whether the option list is open.
    bool isPresented() const { return m_presented; }
    // Opens or closes the option list.
    void setPresented(bool presented);
    // The option list (a popup window) and its rows, in option order; for tests and accessibility.
    QFrame* optionList() const { return m_popup; }
    QList<SelectOptionRow*> optionRows() const { return m_rows; }
    // The text shown in the closed field.
    QString fieldText() const;
    // Whether the closed field shows the placeholder.
    bool showsPlaceholder() const { return m_selected.isEmpty(); }
    // The smallest gap after the list's heading.
    int headingGap() const { return m_headingGap; }

signals:
    // The control wrote the bound text (also when the text is unchanged).
    void selectedOptionWritten(const QString& text);
    void presentedChanged(bool presented);

protected:
    SelectFieldBase(const QString& placeholderKey, const QStringList& options, int headingGap, bool singleLineRows,
                    QWidget* parent);

    // The row's option was clicked.
    virtual void activate(const QString& option) = 0;
    // Sets the row's mark for the current text.
    virtual void updateMark(SelectOptionRow* row) const = 0;

    // Stores a text written by the control and reports it.
    void write(const QString& text);

    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildList();
    void refreshField();
    void refreshMarks();

    QString m_placeholderKey;
    QStringList m_options;
    int m_headingGap;
    bool m_singleLineRows;
    QString m_selected;
    bool m_presented = false;
    bool m_pressed = false;

    QLabel* m_text;
    SymbolView* m_chevron;
    QFrame* m_popup;
    QLabel* m_heading = nullptr;
    QList<SelectOptionRow*> m_rows;
};

} // namespace quorvel::kit
