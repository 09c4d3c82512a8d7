// The main window's keys act from every window of the program; a list or a grid with the focus keeps
// its own Ctrl+A (select all) before them, as it had while those keys were the main window's only.
#pragma once

#include <QObject>

namespace axiora {

class ItemViewKeys final : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace axiora
