// The forms are laid out in dialog units from layouts made for one font; in another font a text can
// need more room than its control has. FormFitter widens every control whose text would be cut (and
// makes a word-wrapped text taller), moves what lies beyond it along so that the controls keep their
// order and spacing, and grows the frames around them and the form itself. A form whose texts all
// fit is left exactly as it was laid out.
//
//   FormFitter fitter(form);             // the form's direct children, frames among them
//   fitter.addTexts(messageField, all);  // texts a field may show later, besides its present one
//   fitter.fit();
#pragma once

#include <QHash>
#include <QStringList>

class QLabel;
class QWidget;

namespace axiora {

class FormFitter {
  public:
    explicit FormFitter(QWidget* form);

    void addTexts(QLabel* label, const QStringList& texts);
    void fit();

  private:
    QWidget* form_;
    QHash<QLabel*, QStringList> texts_;
};

// Makes a form of fixed size no taller than `height`, as far as it can: the empty bands between its
// rows shrink, each in proportion to its size and never below a few pixels, and the frames shrink
// with their contents. Nothing is changed when the form is low enough already.
void compactFormHeight(QWidget* form, int height);

// How many pixels a control lacks for its text to show whole: across for a label, check box, radio
// button, push button or group frame; down for a word-wrapped label (for each of `texts`, or its
// own text when there are none). Zero when nothing is cut.
int widthShortfall(const QWidget* control, const QStringList& texts = {});
int heightShortfall(const QWidget* control, const QStringList& texts = {});

}  // namespace axiora
