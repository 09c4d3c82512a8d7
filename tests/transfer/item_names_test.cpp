// The item names of the command line: what a list of names chooses, in run order, and how "all"
// and a one-axis module meet.
#include "transfer/item_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace axiora {
namespace {

using Names = std::vector<std::string>;

// Hands the names straight to the parser, so a test can pass a braced list in place.
ItemChoice choose(const Names& names) {
    return parseItemNames(names);
}

// Only an argument of 1 gives kind 0, the one-axis module; 2, or any other number, gives kind 1.
ModelSelection moduleWithAxes(int axes) {
    ModelSelection model;
    model.moduleKind = axes == 1 ? 0 : 1;
    return model;
}

TEST(ItemNamesTest, EveryItemHasOneNameAndBack) {
    for (const ItemName& entry : kItemNames) {
        EXPECT_EQ(itemNamed(entry.name), entry.item) << entry.name;
        EXPECT_EQ(itemName(entry.item), entry.name);
    }
    // "all" stands for the whole set and is no single item, so the lookup of one name must come
    // back empty for it.
    EXPECT_FALSE(itemNamed("all"));
    EXPECT_FALSE(itemNamed("XPARAM")) << "names are lower case";
    EXPECT_FALSE(itemNamed(""));
}

TEST(ItemNamesTest, NamesChooseItemsInRunOrderOnce) {
    // "speed" comes first and twice, yet the result lists it once and last: the order typed has no
    // effect.
    const ItemChoice choice = choose({"speed", "xparam", "speed", "ypos"});
    ASSERT_TRUE(choice.valid());
    EXPECT_EQ(chosenItems(choice),
              (std::vector<TransferItem>{TransferItem::XParameters, TransferItem::YPositions,
                                         TransferItem::Speeds}));
    // The checks stand in run order, X parameters, Y parameters, X positions, Y positions, speeds,
    // so the three items named set places 1, 4 and 5.
    EXPECT_EQ(batchChecksOf(choice, moduleWithAxes(2)), (BatchChecks{1, 0, 0, 1, 1}));
}

TEST(ItemNamesTest, TheFirstUnknownNameIsKept) {
    // Two names are unknown; "zpos" comes before "foo" and is the one reported.
    const ItemChoice choice = choose({"xparam", "zpos", "foo"});
    EXPECT_FALSE(choice.valid());
    EXPECT_EQ(choice.unknown, "zpos");
    EXPECT_TRUE(choose({}).empty());
    EXPECT_FALSE(choose({"all"}).empty());
}

TEST(ItemNamesTest, AllIsWhatSelectAllChecksForTheModule) {
    EXPECT_EQ(batchChecksOf(choose({"all"}), moduleWithAxes(1)), (BatchChecks{1, 0, 1, 0, 1}));
    EXPECT_EQ(batchChecksOf(choose({"all"}), moduleWithAxes(2)), (BatchChecks{1, 1, 1, 1, 1}));
    // The Y items that "all" covers are dropped on a one-axis module rather than refused.
    EXPECT_FALSE(unavailableItem(choose({"all"}), moduleWithAxes(1)));
    // A file holds every item whatever the module.
    EXPECT_EQ(chosenItems(choose({"all"})).size(), kTransferItemCount);
}

TEST(ItemNamesTest, ANamedYItemIsUnavailableOnAOneAxisModule) {
    EXPECT_EQ(unavailableItem(choose({"xpos", "yparam"}), moduleWithAxes(1)), TransferItem::YParameters);
    // Naming "ypos" outright still counts beside "all", so the choice is refused here although
    // "all" alone is not.
    EXPECT_EQ(unavailableItem(choose({"all", "ypos"}), moduleWithAxes(1)), TransferItem::YPositions);
    EXPECT_FALSE(unavailableItem(choose({"xpos", "yparam"}), moduleWithAxes(2)));
    EXPECT_FALSE(unavailableItem(choose({"xparam", "xpos", "speed"}), moduleWithAxes(1)));
}

}  // namespace
}  // namespace axiora
