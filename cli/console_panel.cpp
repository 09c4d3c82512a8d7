/*
 * Keeps the panel's state in maps filled on first use, so a control that was never set reads as
 * unchecked or empty.
 */
#include "console_panel.h"

namespace axiora::cli {

void ConsolePanel::setChecked(PanelControl control, bool checked) {
    checked_[control] = checked;
    // "X Cmd" and "Y Cmd" are one group.
    if (checked && control == PanelControl::XCmd) {
        // Only checking clears the partner; unchecking leaves it alone, so both can be off.
        checked_[PanelControl::YCmd] = false;
    } else if (checked && control == PanelControl::YCmd) {
        checked_[PanelControl::XCmd] = false;
    }
}

bool ConsolePanel::isChecked(PanelControl control) const {
    const auto it = checked_.find(control);
    return it != checked_.end() && it->second;
}

std::string ConsolePanel::fieldText(PanelControl control) const {
    const auto it = fields_.find(control);
    return it == fields_.end() ? std::string() : it->second;
}

}  // namespace axiora::cli
