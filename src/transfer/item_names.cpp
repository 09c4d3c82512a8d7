/*
 * Turns command-line words into a choice of items, and that choice into an item list or batch
 * check states. The lookups and result lists walk kItemNames, so its rows fix both the spelling
 * and the order. parseItemNames comes first; the functions that take its ItemChoice do not look at
 * `unknown`, so a caller has to ask valid() itself.
 */
#include "transfer/item_names.h"

namespace axiora {

std::string_view itemName(TransferItem item) {
    for (const ItemName& entry : kItemNames) {
        if (entry.item == item) {
            return entry.name;
        }
    }
    return {};
}

std::optional<TransferItem> itemNamed(std::string_view name) {
    for (const ItemName& entry : kItemNames) {
        if (entry.name == name) {
            return entry.item;
        }
    }
    return std::nullopt;
}

bool ItemChoice::empty() const {
    if (all) {
        return false;
    }
    for (const bool chosen : named) {
        if (chosen) {
            return false;
        }
    }
    return true;
}

ItemChoice parseItemNames(std::span<const std::string> names) {
    ItemChoice choice;
    for (const std::string& name : names) {
        if (name == kAllItemsName) {
            choice.all = true;
        } else if (const std::optional<TransferItem> item = itemNamed(name)) {
            // The enumerator's value is the index, so the items must number from 0 without gaps.
            choice.named[static_cast<std::size_t>(*item)] = true;
        } else if (!choice.unknown) {
            choice.unknown = name;
        }
    }
    return choice;
}

std::vector<TransferItem> chosenItems(const ItemChoice& choice) {
    std::vector<TransferItem> items;
    for (const ItemName& entry : kItemNames) {
        if (choice.all || choice.named[static_cast<std::size_t>(entry.item)]) {
            items.push_back(entry.item);
        }
    }
    return items;
}

// Table order decides, not the order typed: "ypos yparam" on a one-axis module gives YParameters.
std::optional<TransferItem> unavailableItem(const ItemChoice& choice, const ModelSelection& model) {
    for (const ItemName& entry : kItemNames) {
        if (choice.named[static_cast<std::size_t>(entry.item)] && !itemAvailable(entry.item, model)) {
            return entry.item;
        }
    }
    return std::nullopt;
}

BatchChecks batchChecksOf(const ItemChoice& choice, const ModelSelection& model) {
    BatchChecks checks = choice.all ? selectAllChecks(model) : clearAllChecks();
    for (const ItemName& entry : kItemNames) {
        // Availability is not asked here: a named item is checked even if the model lacks it,
        // which unavailableItem can tell beforehand.
        if (choice.named[static_cast<std::size_t>(entry.item)]) {
            checkOf(checks, entry.item) = kChecked;
        }
    }
    return checks;
}

}  // namespace axiora
