// String-table texts as Qt strings, and the two halves of a menu text "item\tshortcut".
#pragma once

#include <QString>

#include "resources/strings.h"

namespace axiora {

QString qtText(TextId id);
QString qtFillText(TextId id, const QString& value);

// The text before the tab: what the menu item shows.
QString menuItemText(TextId id);
// The text after the tab ("Ctrl+O"), empty when the item has no shortcut.
QString menuShortcutText(TextId id);
// The item text without its mnemonic "(&O)" and trailing "...": "Open", for tooltips and prompts.
QString menuPlainText(TextId id);

}  // namespace axiora
