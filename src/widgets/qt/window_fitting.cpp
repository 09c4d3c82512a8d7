/*
 * Sizes windows to the room on their screen and puts forms into scroll areas when they may not
 * fit. There are two paths: scrollingForm followed by fitToForm serves forms arranged by a layout,
 * whose size comes from their hint, while fitDialogToScreen takes over a finished dialog with
 * controls at fixed positions. Both measure with roomOnScreen and add space for scroll bars before
 * cutting the size to that room.
 */
#include "widgets/qt/window_fitting.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "widgets/qt/form_fitting.h"

namespace axiora {

QSize roomOnScreen(const QWidget* widget) {
    const QScreen* screen = widget != nullptr ? widget->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        // With no screen at all, Qt's largest widget size stands for "no limit".
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    }
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    const int frame = 2 * style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    const int title = style->pixelMetric(QStyle::PM_TitleBarHeight);
    const QSize available = screen->availableGeometry().size();
    // An available area of 1920 by 1040 with a frame of 4 and a title bar of 24 leaves 1912 by
    // 1008. The result stays at least 1 each way, so it is always a usable size.
    return {std::max(1, available.width() - frame), std::max(1, available.height() - frame - title)};
}

FormScrollArea::FormScrollArea(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    // The form keeps its own size when the area is smaller, which is what makes the scroll bars
    // appear.
    setWidgetResizable(false);
}

QSize FormScrollArea::sizeHint() const {
    const int frame = 2 * frameWidth();
    if (widget() == nullptr) {
        return QScrollArea::sizeHint();
    }
    return widget()->size() + QSize(frame, frame);
}

QSize FormScrollArea::minimumSizeHint() const {
    // Enough for the scroll bars and a little of the form: the rest scrolls.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return {4 * bar, 4 * bar};
}

void FormScrollArea::compactTo(int height) {
    if (widget() != nullptr) {
        // The height given is that of the whole area, so the frame's two edges are taken off for
        // the form.
        compactFormHeight(widget(), height - 2 * frameWidth());
        // The size hint follows the form's size, so a layout around the area has to ask for it
        // again.
        updateGeometry();
    }
}

void resizeWithinScreen(QWidget* window, QSize size) {
    window->resize(size.boundedTo(roomOnScreen(window)));
}

namespace {

// The scroll area of a form laid out by its layout: it asks for the form's whole size, and the form
// takes whatever room the area has beyond that.
class LaidOutFormArea final : public QScrollArea {
  public:
    explicit LaidOutFormArea(QWidget* parent) : QScrollArea(parent) {
        setObjectName(QStringLiteral("formArea"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
    }
    QSize sizeHint() const override {
        // The form's hint is used, not its size, because the area stretches the form and its size
        // would only echo the area's.
        return widget() != nullptr ? widget()->sizeHint() + QSize(2 * frameWidth(), 2 * frameWidth())
                                   : QScrollArea::sizeHint();
    }
    QSize minimumSizeHint() const override {
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        return {4 * bar, 4 * bar};
    }
};

}  // namespace

QWidget* scrollingForm(QDialog* dialog) {
    auto* area = new LaidOutFormArea(dialog);
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("form"));
    area->setWidget(form);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    return form;
}

// Call this once the controls are on the form from scrollingForm; a dialog without such an area is
// left as it is.
void fitToForm(QDialog* dialog) {
    auto* area = dialog->findChild<LaidOutFormArea*>(QString(), Qt::FindDirectChildrenOnly);
    if (area == nullptr || area->widget() == nullptr) {
        return;
    }
    area->widget()->adjustSize();
    const QSize form = area->sizeHint();
    const QSize room = roomOnScreen(dialog);
    QSize size = form;
    // A scroll bar takes room from the form: wider by a vertical one, taller by a horizontal one.
    const int bar = dialog->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (form.height() > room.height()) {
        size.rwidth() += bar;
    }
    // Tests the width already enlarged, since a vertical bar can itself force a horizontal one.
    // With room for 1000 by 700 and a bar of 16, a form of 990 by 900 becomes 1006 wide, so the
    // height grows to 916; the dialog ends at 1000 by 700.
    if (size.width() > room.width()) {
        size.rheight() += bar;
    }
    dialog->resize(size.boundedTo(room));
}

// The dialog must already have its final size and no layout of its own, because the size is taken
// as the form's and a new layout is installed here.
void fitDialogToScreen(QDialog* dialog) {
    const QSize formSize = dialog->size();
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("form"));
    for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Child windows, such as dialogs owned by this one, are not part of the form and stay
        // where they are.
        if (child->isWindow()) {
            continue;
        }
        // Before the dialog is shown, its children all count as hidden, so only an explicit hide
        // tells the ones meant to stay so. It is read before setParent, which hides the widget and
        // makes the setVisible below necessary.
        const bool hidden = child->testAttribute(Qt::WA_WState_ExplicitShowHide) && child->isHidden();
        child->setParent(form);
        child->setVisible(!hidden);
    }
    form->setFixedSize(formSize);

    auto* scroll = new FormScrollArea(dialog);
    scroll->setWidget(form);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    const QSize room = roomOnScreen(dialog);
    if (formSize.width() <= room.width() && formSize.height() <= room.height()) {
        dialog->setFixedSize(formSize);
        return;
    }
    // A scroll bar takes room from the form: the dialog is wider by a vertical one, taller by a
    // horizontal one, where the screen has that room.
    const int bar = dialog->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QSize size = formSize;
    if (formSize.height() > room.height()) {
        size.rwidth() += bar;
    }
    if (size.width() > room.width()) {
        size.rheight() += bar;
    }
    // A fixed size is an equal minimum and maximum, so both are replaced before the resize, which
    // they would otherwise limit. The maximum leaves room for the whole form plus both bars.
    dialog->setMinimumSize(scroll->minimumSizeHint());
    dialog->setMaximumSize(formSize + QSize(bar, bar));
    dialog->resize(size.boundedTo(room));
    dialog->setSizeGripEnabled(true);
}

}  // namespace axiora
