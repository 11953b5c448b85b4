// The flow layout's row decisions, the dot connector's pulse and frame, and the date and time
// picker's range and reporting.
#include "ui/kit/DateTimePicker.h"
#include "ui/kit/DotConnectorView.h"
#include "ui/kit/FlowLayout.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QSignalSpy>
#include <QTimeEdit>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

using namespace quorvel::kit;

namespace {

struct FlowCase {
    const char* name;
    std::vector<QSize> children;
    std::optional<int> width;
    QSize measured;
    std::vector<QPoint> placed; // top-left of each child when placed in (0, 0, width, measured height)
};

} // namespace

TEST(FlowLayout, RowDecisionsOfMeasureAndPlace)
{
    const int spacing = 5;
    const FlowCase cases[] = {
        {"no children", {}, 100, {100, 0}, {}},
        {"all fit on one row", {{30, 10}, {30, 20}}, 100, {100, 20}, {{0, 0}, {35, 0}}},
        {"exactly the space left stays", {{30, 10}, {30, 20}}, 65, {65, 20}, {{0, 0}, {35, 0}}},
        {"one point wider wraps", {{30, 10}, {31, 20}}, 65, {65, 35}, {{0, 0}, {0, 15}}},
        {"tallest child sets the row height", {{10, 8}, {10, 30}, {50, 4}}, 30, {30, 39}, {{0, 0}, {15, 0}, {0, 35}}},
        {"too wide for an empty row opens a row after an empty one", {{30, 10}}, 20, {20, 15}, {{0, 5}}},
        {"too wide in the middle", {{10, 10}, {40, 6}, {10, 10}}, 20, {20, 36}, {{0, 0}, {0, 15}, {0, 26}}},
        {"no width offered: a column, each a spacing below", {{10, 10}, {20, 5}}, std::nullopt, {0, 25}, {{0, 5}, {0, 20}}},
    };
    for (const FlowCase& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget host;
        auto* layout = new FlowLayout(spacing);
        std::vector<QWidget*> children;
        for (const QSize& size : c.children) {
            auto* child = new QWidget(&host);
            child->setFixedSize(size);
            layout->addWidget(child);
            children.push_back(child);
        }
        host.setLayout(layout);
        EXPECT_EQ(layout->measure(c.width), c.measured);
        layout->place(QRect(0, 0, c.width.value_or(0), c.measured.height()));
        ASSERT_EQ(children.size(), c.placed.size());
        for (size_t i = 0; i < children.size(); ++i) {
            EXPECT_EQ(children[i]->geometry().topLeft(), c.placed[i]) << "child " << i;
            EXPECT_EQ(children[i]->size(), c.children[i]);
            // Every child lies inside the measured height.
            EXPECT_LE(children[i]->geometry().bottom() + 1, c.measured.height());
        }
    }
}

TEST(FlowLayout, WrapsInsideAWidgetWithMargins)
{
    QWidget host;
    auto* layout = new FlowLayout(4, &host);
    layout->setContentsMargins(10, 10, 10, 10);
    std::vector<QWidget*> chips;
    for (int i = 0; i < 6; ++i) {
        auto* chip = new QWidget(&host);
        chip->setFixedSize(40, 20);
        layout->addWidget(chip);
        chips.push_back(chip);
    }
    // 120 wide inside the margins: two 44-wide steps fit, the third 40 would end at 128.
    EXPECT_EQ(layout->heightForWidth(140), 10 + 20 + 4 + 20 + 4 + 20 + 10);
    host.resize(140, layout->heightForWidth(140));
    host.show();
    layout->activate();
    EXPECT_EQ(chips[0]->pos(), QPoint(10, 10));
    EXPECT_EQ(chips[1]->pos(), QPoint(54, 10));
    EXPECT_EQ(chips[2]->pos(), QPoint(10, 34));
    EXPECT_EQ(chips[5]->pos(), QPoint(54, 58));
}

TEST(DotConnectorView, PulseAndFrame)
{
    EXPECT_DOUBLE_EQ(DotConnectorView::phase(0, 0), 0.5);
    EXPECT_NEAR(DotConnectorView::phase(0, 1), 0.178, 0.001);
    EXPECT_NEAR(DotConnectorView::phase(0, 2), 0.0075, 0.0005);
    // Each dot lags its predecessor by 0.7 radians.
    EXPECT_NEAR(DotConnectorView::phase(2.0, 1), DotConnectorView::phase(1.3, 0), 1e-12);

    DotConnectorView vertical(DotConnectorView::Axis::vertical);
    DotConnectorView horizontal(DotConnectorView::Axis::horizontal);
    EXPECT_EQ(vertical.size(), QSize(24, 42));
    EXPECT_EQ(horizontal.size(), QSize(42, 24));

    // The three dots are drawn along the axis.
    const QImage image = horizontal.grab().toImage();
    int columnsWithInk = 0;
    for (int x = 0; x < image.width(); ++x) {
        if (qAlpha(image.pixel(x, 12)) > 0 && image.pixel(x, 12) != image.pixel(0, 0))
            ++columnsWithInk;
    }
    EXPECT_GE(columnsWithInk, 9);
}

TEST(DateTimePicker, RangeIsFixedAndPicksAreReportedExactly)
{
    const QDateTime earliest(QDate(2026, 3, 10), QTime(8, 30, 0));
    const QDateTime latest(QDate(2026, 4, 20), QTime(17, 0, 0));
    DateTimePicker picker(earliest, latest);
    QSignalSpy picked(&picker, &DateTimePicker::dateTimePicked);

    EXPECT_EQ(picker.calendar()->minimumDate(), earliest.date());
    EXPECT_EQ(picker.calendar()->maximumDate(), latest.date());

    // Values from the parent are shown, bounded by the range, and not reported back.
    picker.setDateTime(QDateTime(QDate(2026, 3, 15), QTime(12, 0, 5)));
    EXPECT_EQ(picker.dateTime(), QDateTime(QDate(2026, 3, 15), QTime(12, 0, 5)));
    picker.setDateTime(QDateTime(QDate(2030, 1, 1), QTime(0, 0)));
    EXPECT_EQ(picker.dateTime(), latest);
    picker.setDateTime(QDateTime(QDate(2026, 3, 10), QTime(6, 0)));
    EXPECT_EQ(picker.dateTime(), earliest);
    EXPECT_EQ(picked.count(), 0);

    // A picked day and a picked time each report exactly what the control shows.
    picker.calendar()->setSelectedDate(QDate(2026, 4, 2));
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.at(0).at(0).toDateTime(), QDateTime(QDate(2026, 4, 2), QTime(8, 30, 0)));
    picker.clock()->setTime(QTime(23, 15, 42));
    ASSERT_EQ(picked.count(), 2);
    EXPECT_EQ(picked.at(1).at(0).toDateTime(), QDateTime(QDate(2026, 4, 2), QTime(23, 15, 42)));
    EXPECT_EQ(picked.at(1).at(0).toDateTime(), picker.dateTime());

    // On the last day of the range the clock stops at the range's end.
    picker.calendar()->setSelectedDate(latest.date());
    EXPECT_EQ(picked.last().at(0).toDateTime(), latest);
}
