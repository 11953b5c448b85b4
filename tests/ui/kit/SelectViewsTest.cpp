// The single and multiple choice dropdowns: the stored text through toggling and picking, the
// closed field, the marks of the option rows and the opening and closing of the list.
#include "ui/kit/Colors.h"
#include "ui/kit/MultiSelectView.h"
#include "ui/kit/SelectOptionRow.h"
#include "ui/kit/SingleSelectView.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace quorvel;
using namespace quorvel::kit;

namespace {

const QString kPlaceholder = QStringLiteral("Agent_Options_Select_Tip");

struct ToggleCase {
    const char* stored;
    const char* option;
    const char* result;
};

void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

SelectOptionRow* row(SelectFieldBase& field, const QString& option)
{
    for (SelectOptionRow* r : field.optionRows()) {
        if (r->option() == option)
            return r;
    }
    return nullptr;
}

} // namespace

TEST(MultiSelectView, ToggleRulesOnTheStoredText)
{
    const ToggleCase cases[] = {
        {"", "A", "A"},          {"A", "B", "A,B"},      {"A,B", "A", "B"},
        {"B", "B", ""},          {"A,,B", "C", "A,B,C"}, // empty pieces dropped when written back
        {"A, B", "B", "A, B,B"}, // pieces are not trimmed: " B" is not B
        {"A,A,B", "A", "B"}, // every equal piece goes
        {"", "x,y", "x,y"}, // an option with a comma is stored as its pieces...
        {"x,y", "x,y", ""}, // ...and a second tap removes it instead of appending again
        {"a,x,y", "x,y", "a"},   {"y,a,x", "x,y", "a"},  {"x", "x,y", "x,y"}, // only the missing pieces are added
        {"A", ",a", "A,a"}, // empty pieces of the option do not reach the text
        {"A", "", "A"}, // an empty option adds nothing
        {"A,", "", "A"},         {"a", "A", "a,A"}, // case-sensitive
    };
    for (const ToggleCase& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " / " + c.option);
        EXPECT_EQ(MultiSelectView::toggled(QString::fromUtf8(c.stored), QString::fromUtf8(c.option)),
                  QString::fromUtf8(c.result));
    }
}

TEST(MultiSelectView, ChosenWhenEveryPieceIsPresent)
{
    const struct {
        const char* stored;
        const char* option;
        bool chosen;
    } cases[] = {
        {"A,B", "A", true}, {"A,B", "B", true},   {"A, B", "B", false}, {"A,B", "a", false}, {"", "", false},
        {"A", "", false},   {"x,y", "x,y", true}, {"x", "x,y", false},  {"A,,B", "B", true}, {",", ",", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " / " + c.option);
        EXPECT_EQ(MultiSelectView::isChosen(QString::fromUtf8(c.stored), QString::fromUtf8(c.option)), c.chosen);
    }
}

TEST(MultiSelectView, TogglingRowsKeepsTheListOpenAndWritesEachStep)
{
    MultiSelectView view(kPlaceholder, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("x,y")});
    view.resize(240, 44);
    view.show();
    QSignalSpy written(&view, &MultiSelectView::selectedOptionWritten);

    click(&view);
    ASSERT_TRUE(view.isPresented());
    ASSERT_TRUE(view.optionList()->isVisible());

    click(row(view, QStringLiteral("A")));
    click(row(view, QStringLiteral("B")));
    click(row(view, QStringLiteral("A")));
    click(row(view, QStringLiteral("x,y")));
    ASSERT_EQ(written.count(), 4);
    EXPECT_EQ(written.at(0).at(0).toString(), QStringLiteral("A"));
    EXPECT_EQ(written.at(1).at(0).toString(), QStringLiteral("A,B"));
    EXPECT_EQ(written.at(2).at(0).toString(), QStringLiteral("B"));
    EXPECT_EQ(written.at(3).at(0).toString(), QStringLiteral("B,x,y"));
    EXPECT_TRUE(view.isPresented());

    // Marks follow the stored text.
    EXPECT_EQ(row(view, QStringLiteral("A"))->mark()->symbol(), symbols::Symbol::Square);
    EXPECT_EQ(row(view, QStringLiteral("A"))->mark()->colorResource(), &ColorResource::aSecondary);
    EXPECT_EQ(row(view, QStringLiteral("B"))->mark()->symbol(), symbols::Symbol::CheckmarkSquare);
    EXPECT_EQ(row(view, QStringLiteral("B"))->mark()->colorResource(), &ColorResource::aPrimary);
    EXPECT_EQ(row(view, QStringLiteral("x,y"))->mark()->symbol(), symbols::Symbol::CheckmarkSquare);
    // The closed field shows the joined text as stored.
    EXPECT_EQ(view.fieldText(), QStringLiteral("B,x,y"));

    // The platform's dismissal (Escape) closes the list without touching the text.
    QTest::keyClick(view.optionList(), Qt::Key_Escape);
    EXPECT_FALSE(view.isPresented());
    EXPECT_EQ(view.selectedOption(), QStringLiteral("B,x,y"));
    EXPECT_EQ(written.count(), 4);
}

TEST(SingleSelectView, PickingWritesTheOptionAndCloses)
{
    SingleSelectView view(kPlaceholder, {QStringLiteral("a"), QStringLiteral("b")}, 64);
    view.resize(240, 44);
    view.show();
    QSignalSpy written(&view, &SingleSelectView::selectedOptionWritten);

    click(&view);
    ASSERT_TRUE(view.isPresented());
    click(row(view, QStringLiteral("b")));
    EXPECT_FALSE(view.isPresented());
    ASSERT_EQ(written.count(), 1);
    EXPECT_EQ(view.selectedOption(), QStringLiteral("b"));
    EXPECT_EQ(view.fieldText(), QStringLiteral("b"));

    // Picking the chosen option again writes it again and closes the list.
    click(&view);
    EXPECT_EQ(row(view, QStringLiteral("b"))->mark()->symbol(), symbols::Symbol::Checkmark);
    EXPECT_EQ(row(view, QStringLiteral("a"))->mark()->symbol(), std::nullopt);
    click(row(view, QStringLiteral("b")));
    EXPECT_EQ(written.count(), 2);
    EXPECT_EQ(written.at(1).at(0).toString(), QStringLiteral("b"));
    EXPECT_FALSE(view.isPresented());

    // A second click on the field closes an open list and leaves the text alone.
    click(&view);
    click(&view);
    EXPECT_FALSE(view.isPresented());
    EXPECT_EQ(written.count(), 2);
}

TEST(SelectViews, ClosedFieldShowsPlaceholderOnlyForTheEmptyText)
{
    SingleSelectView view(kPlaceholder, {QStringLiteral("a")}, 64);
    EXPECT_TRUE(view.showsPlaceholder());
    EXPECT_EQ(view.fieldText(), qtTrId("Agent_Options_Select_Tip"));
    const auto* text = view.findChild<QLabel*>(QStringLiteral("text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->palette().color(QPalette::WindowText), Colors::color(ColorResource::aSecondary));

    view.setSelectedOption(QStringLiteral("   "));
    EXPECT_FALSE(view.showsPlaceholder());
    EXPECT_EQ(view.fieldText(), QStringLiteral("   "));
    EXPECT_EQ(text->palette().color(QPalette::WindowText), Colors::color(ColorResource::aPrimary));

    // A text that is no option is still shown, and no row is marked.
    view.setSelectedOption(QStringLiteral("zzz"));
    EXPECT_EQ(view.fieldText(), QStringLiteral("zzz"));
    for (SelectOptionRow* r : view.optionRows())
        EXPECT_EQ(r->mark()->symbol(), std::nullopt);
}

TEST(SelectViews, ListShapes)
{
    // No options: only the heading.
    MultiSelectView empty(kPlaceholder, {});
    EXPECT_TRUE(empty.optionRows().isEmpty());
    EXPECT_EQ(empty.headingGap(), 64);

    SingleSelectView single(kPlaceholder, {QStringLiteral("a")}, 100);
    EXPECT_EQ(single.headingGap(), 100);

    // Long texts: one line in a single-choice row, wrapped in a multiple-choice row.
    const QString longText = QString(QStringLiteral("word ")).repeated(60);
    SingleSelectView s(kPlaceholder, {longText}, 64);
    MultiSelectView m(kPlaceholder, {longText});
    SelectOptionRow* sr = s.optionRows().first();
    SelectOptionRow* mr = m.optionRows().first();
    EXPECT_FALSE(sr->hasHeightForWidth());
    EXPECT_TRUE(mr->hasHeightForWidth());
    EXPECT_GT(mr->heightForWidth(300), sr->heightForWidth(300) * 2);
}
