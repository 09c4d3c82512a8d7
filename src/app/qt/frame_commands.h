// The menu, accelerator and toolbar layout of the main window as data: which commands each menu
// holds, the text (and shortcut) of each item, the toolbar's order and icons.
#pragma once

#include <QList>
#include <optional>

#include "app/enable_rules.h"
#include "resources/strings.h"

namespace axiora {

struct MenuDefinition {
    TextId title;
    QList<Command> items;
};

// The menu bar, left to right.
const QList<MenuDefinition>& frameMenus();

// The toolbar, left to right; an empty entry is a separator.
const QList<std::optional<Command>>& toolbarLayout();

// The string-table text of a menu item ("Open(&O)...\tCtrl+O").
TextId menuTextOf(Command command);

// The icon file (src/resources/qt/icons/<name>.svg) of a toolbar command, null for the others.
const char* iconNameOf(Command command);

}  // namespace axiora
