#include "app/qt/item_view_keys.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QKeyEvent>

namespace axiora {

bool ItemViewKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && qobject_cast<QAbstractItemView*>(watched) != nullptr &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::SelectAll)) {
        // Taken by the view: the key reaches it as a key press, not as a shortcut.
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace axiora
