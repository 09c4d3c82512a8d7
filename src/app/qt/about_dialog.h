// The About box: caption "Axiora", the application icon, the product line and the version line.
#pragma once

#include <QDialog>

namespace axiora {

class CAboutDlg : public QDialog {
    Q_OBJECT

  public:
    explicit CAboutDlg(QWidget* parent);
};

}  // namespace axiora
