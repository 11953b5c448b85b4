/*
 * Checks when a property write emits its change signal, using the sample object's setters and a
 * QSignalSpy for each property. A write stores the new value even when the comparison finds it the
 * same and stays silent. What counts as the same depends on the type: string equality, item ids,
 * element equality, or nothing at all for a value without equality.
 */
#include "ObservableSample.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace quorvel::test;

// Of the three writes a, a, b the middle one is silent, which gives two signals.
TEST(Observable, NotifiesOnlyWhenTheValueDiffers)
{
    ObservableSample sample;
    QSignalSpy spy(&sample, &ObservableSample::nameChanged);
    sample.setName("a");
    sample.setName("a");
    sample.setName("b");
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(sample.name(), "b");
    EXPECT_EQ(sample.property("name").toString(), "b");
}

TEST(Observable, ListsCompareByElementIdentity)
{
    ObservableSample sample;
    QSignalSpy spy(&sample, &ObservableSample::itemsChanged);
    auto make = [](int id, const char* label) { return std::make_shared<Item>(Item{id, label}); };

    sample.setItems({});
    EXPECT_EQ(spy.count(), 0); // empty replaced by empty

    sample.setItems({make(1, "a"), make(2, "b"), make(3, "c")});
    EXPECT_EQ(spy.count(), 1);

    // Other objects with the same ids in the same order: stored, but no notification.
    const ItemList renamed{make(1, "x"), make(2, "y"), make(3, "z")};
    sample.setItems(renamed);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(sample.items().front()->label, "x");

    // The ids now read 3, 2, 1, so order counts as a difference.
    sample.setItems({make(3, "z"), make(2, "y"), make(1, "x")}); // reversed
    EXPECT_EQ(spy.count(), 2);
    sample.setItems({make(3, "z"), make(2, "y")}); // shorter
    EXPECT_EQ(spy.count(), 3);
}

TEST(Observable, PlainListsUseElementEqualityAndValuesWithoutEqualityAlwaysNotify)
{
    ObservableSample sample;
    QSignalSpy numbers(&sample, &ObservableSample::numbersChanged);
    // The spy sees 1,2 replace the empty list and 1,3 replace 1,2, but not the repeated write.
    sample.setNumbers({1, 2});
    sample.setNumbers({1, 2});
    sample.setNumbers({1, 3});
    EXPECT_EQ(numbers.count(), 2);

    QSignalSpy opaque(&sample, &ObservableSample::opaqueChanged);
    sample.setOpaque({});
    sample.setOpaque({});
    EXPECT_EQ(opaque.count(), 2);
}
