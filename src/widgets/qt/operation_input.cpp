#include "widgets/qt/operation_input.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace axiora {
namespace {

bool isUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::Close:
            return true;
        default:
            return false;
    }
}

}  // namespace

OperationInput::OperationInput(std::vector<QWidget*> allowed) {
    for (QWidget* widget : allowed) {
        allowed_.emplace_back(widget);
    }
    modalAtStart_ = QApplication::activeModalWidget();
    QCoreApplication::instance()->installEventFilter(this);
}

OperationInput::~OperationInput() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool OperationInput::allowed(const QObject* watched) const {
    // A message box shown from inside the operation: the system keeps every other window from input
    // while it is up, so it may take its own.
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal != modalAtStart_.data() &&
        static_cast<const QWidget*>(watched)->window() == modal) {
        return true;
    }
    for (const QPointer<QWidget>& widget : allowed_) {
        for (const QObject* o = watched; o != nullptr; o = o->parent()) {
            if (o == widget.data()) {
                return true;
            }
        }
    }
    return false;
}

bool OperationInput::eventFilter(QObject* watched, QEvent* event) {
    // Input reaches a window first and then its widget: the widget decides.
    if (!watched->isWidgetType() || !isUserInput(event->type()) || allowed(watched)) {
        return false;
    }
    // A close request dropped must not count as accepted, or the window would close anyway.
    event->ignore();
    return true;
}

}  // namespace axiora
