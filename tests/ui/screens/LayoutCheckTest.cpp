// The picture run's check of what is cut off, on widgets cut off on purpose: a text wider than its
// button (the application's plate, a push button, a tool button), a text cut with an ellipsis by
// its code, a menu opened past the window's corner and a sheet taller than its window; buttons whose
// texts fit and buttons that show only their icon pass.
#include "LayoutCheck.h"

#include "ui/kit/FilledButton.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace quorvel;
using namespace quorvel::screens;

namespace {

bool mentions(const QStringList& problems, const QString& name)
{
    for (const QString& problem : problems) {
        if (problem.startsWith(name + QLatin1Char(':')) || problem.startsWith(name + QLatin1Char(' ')))
            return true;
    }
    return false;
}

template <typename Button>
Button* named(const QString& name, const QString& text, QWidget* parent)
{
    auto* button = new Button(parent);
    button->setObjectName(name);
    button->setText(text);
    return button;
}

} // namespace

TEST(LayoutCheck, FindsTextsCutOffMenusPastTheWindowAndTallSheets)
{
    QWidget screen;
    screen.resize(400, 300);
    auto* fits = new kit::FilledButton(QStringLiteral("aAccent"), 8, &screen);
    fits->setObjectName(QStringLiteral("fits"));
    fits->setText(QStringLiteral("Bestätigen"));
    fits->resize(fits->sizeHint());
    // Its text 4 px from either edge where the plate draws it 8 px in: "3estätiger".
    auto* plate = new kit::FilledButton(QStringLiteral("aAccent"), 8, &screen);
    plate->setObjectName(QStringLiteral("plate"));
    plate->setText(QStringLiteral("Bestätigen"));
    plate->setGeometry(0, 40, plate->fontMetrics().horizontalAdvance(plate->text()) + 8, 36);
    named<QPushButton>(QStringLiteral("push"), QStringLiteral("Back up recovery phrase"), &screen)->setGeometry(0, 80, 60, 30);
    named<QToolButton>(QStringLiteral("tool"), QStringLiteral("Settings"), &screen)->setGeometry(0, 120, 20, 30);
    auto* cut = named<QPushButton>(QStringLiteral("cut"), QStringLiteral("Portfolio reb") + QChar(0x2026), &screen);
    cut->setToolTip(QStringLiteral("Portfolio rebalancer"));
    cut->setGeometry(0, 160, 300, 30);
    auto* icon = named<QToolButton>(QStringLiteral("icon"), QStringLiteral("Close"), &screen);
    icon->setIcon(QIcon(QPixmap(14, 14)));
    icon->setGeometry(0, 200, 20, 20);
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    const QRect window(screen.mapToGlobal(QPoint(0, 0)), screen.size());

    QStringList problems = LayoutCheck::problems(&screen, window);
    for (const char* name : {"plate", "push", "tool", "cut"})
        EXPECT_TRUE(mentions(problems, QString::fromLatin1(name))) << name << ": " << problems.join('\n').toStdString();
    for (const char* name : {"fits", "icon"})
        EXPECT_FALSE(mentions(problems, QString::fromLatin1(name))) << name << ": " << problems.join('\n').toStdString();
    EXPECT_EQ(problems.size(), 4);

    // A menu of the screen opened at its bottom right corner reaches past it.
    auto* menu = new QMenu(&screen);
    menu->setObjectName(QStringLiteral("menu"));
    menu->addAction(QStringLiteral("Duplicate"));
    menu->popup(window.bottomRight() - QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 5000));
    problems = LayoutCheck::problems(&screen, window);
    EXPECT_TRUE(mentions(problems, QStringLiteral("menu"))) << problems.join('\n').toStdString();
    menu->hide();

    // A sheet taller than the window it covers.
    QDialog sheet(&screen);
    sheet.setObjectName(QStringLiteral("sheet"));
    sheet.resize(300, 360);
    sheet.show();
    EXPECT_TRUE(mentions(LayoutCheck::problems(&sheet, window), QStringLiteral("sheet")));
    sheet.resize(300, 280);
    EXPECT_TRUE(LayoutCheck::problems(&sheet, window).isEmpty());
}
