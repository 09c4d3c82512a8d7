// The group frame of the program's forms: an etched frame whose top line runs through the middle
// of its caption, as on the forms' own platform, so that controls placed just below the caption
// sit inside the frame and not on its line.
#pragma once

#include <QWidget>

namespace axiora {

class CFormGroupBox : public QWidget {
    Q_OBJECT

  public:
    CFormGroupBox(const QString& title, QWidget* parent);

    QString title() const { return title_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString title_;
};

}  // namespace axiora
