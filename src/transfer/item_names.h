// The names by which the command line calls the five data items, "xparam", "yparam", "xpos", "ypos"
// and "speed", and "all" for every one; and what a list of such names selects: the check states of
// a batch run, or the items of a file in item order.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/model_selection.h"
#include "transfer/batch_plan.h"
#include "transfer/transfer_items.h"

namespace axiora {

struct ItemName {
    TransferItem item;
    std::string_view name;
};

// clang-format off
inline constexpr std::array<ItemName, kTransferItemCount> kItemNames{{
    {TransferItem::XParameters, "xparam"},
    {TransferItem::YParameters, "yparam"},
    {TransferItem::XPositions,  "xpos"},
    {TransferItem::YPositions,  "ypos"},
    {TransferItem::Speeds,      "speed"},
}};
// clang-format on

inline constexpr std::string_view kAllItemsName = "all";

std::string_view itemName(TransferItem item);
// The item of a name; none for "all" and for any other word.
std::optional<TransferItem> itemNamed(std::string_view name);

// What a list of names chose. Each item counts once, whatever the order and repetition of the names.
struct ItemChoice {
    bool all = false;                              // "all" was among the names
    std::array<bool, kTransferItemCount> named{};  // the items named one by one, in item order
    std::optional<std::string> unknown;            // the first name that is no item and not "all"

    bool valid() const { return !unknown.has_value(); }
    bool empty() const;
};

ItemChoice parseItemNames(std::span<const std::string> names);

// The items chosen, in item order; "all" stands for all five (a file holds every item, whatever
// the module).
std::vector<TransferItem> chosenItems(const ItemChoice& choice);

// A named item the module does not have (a Y item on a one-axis module); none when every named item
// is available. "all" never names an unavailable item.
std::optional<TransferItem> unavailableItem(const ItemChoice& choice, const ModelSelection& model);

// The check states of a batch run: "all" checks what "Select All" checks for the module, and every
// named item is checked.
BatchChecks batchChecksOf(const ItemChoice& choice, const ModelSelection& model);

}  // namespace axiora
