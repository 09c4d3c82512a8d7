// The radio groups of the program's forms: a group shows an index as the one checked button.
#pragma once

class QButtonGroup;

namespace axiora {

// Checks the button of `index`, or none at all when the index names no button of the group (an
// exclusive group would otherwise keep its last button checked).
void showGroupIndex(QButtonGroup* group, int index);

}  // namespace axiora
