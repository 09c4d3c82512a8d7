// Windows that fit the screen they open on. A form larger than the room the screen has (a small
// screen, or a large scale factor) is shown in a scroll area, in a window no larger than the
// screen, so that every control can still be reached; a form that fits is shown whole.
#pragma once

#include <QScrollArea>
#include <QSize>

class QDialog;
class QWidget;

namespace axiora {

// The size a window of `widget` can have on its screen: the screen's available area, less the room
// its frame and title bar take.
QSize roomOnScreen(const QWidget* widget);

// A scroll area over a form of fixed size, that asks for as much room as the form needs.
class FormScrollArea : public QScrollArea {
    Q_OBJECT

  public:
    explicit FormScrollArea(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Lays the form out lower where it is taller than `height` (see compactFormHeight).
    void compactTo(int height);
};

// Gives a window that can be resized `size`, or the room its screen has where that is less; its
// layout must then let it be that small (controls that do not fit scroll or shrink).
void resizeWithinScreen(QWidget* window, QSize size);

// A form laid out by its layout, in a scroll area that fills `dialog`: the caller lays the controls
// out on the form returned. Where the screen has room, fitToForm gives the dialog the form's size;
// where it has not, the room there is, and the form scrolls.
QWidget* scrollingForm(QDialog* dialog);
void fitToForm(QDialog* dialog);

// Moves the controls of a dialog laid out on itself (with its fixed size) onto a form in a scroll
// area that fills the dialog. Where the screen has room, the dialog keeps its fixed size; where it
// has not, the dialog takes the room there is, can be resized up to the form's size, and scrolls.
void fitDialogToScreen(QDialog* dialog);

}  // namespace axiora
