/*
 * Sets the checked button of a Qt button group from an index.
 */
#include "widgets/qt/button_groups.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace axiora {

void showGroupIndex(QButtonGroup* group, int index) {
    if (QAbstractButton* button = group->button(index)) {
        button->setChecked(true);
        return;
    }
    const bool exclusive = group->exclusive();
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons()) {
        button->setChecked(false);
    }
    // Restores the saved setting, so a group that was not exclusive stays so.
    group->setExclusive(exclusive);
}

}  // namespace axiora
