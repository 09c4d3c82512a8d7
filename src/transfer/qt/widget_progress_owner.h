// A window's progress bar and status line lent to a transfer. The transfer runs on the window's own
// thread and keeps it busy, so every change is painted at once rather than when the run is over.
#pragma once

#include <QPointer>

#include "interfaces/progress_owner.h"

class QLabel;
class QProgressBar;

namespace axiora {

class WidgetProgressOwner final : public ProgressOwner {
  public:
    WidgetProgressOwner(QProgressBar* bar, QLabel* statusLine);

    void setProgressRange(int lowest, int highest) override;
    void setProgressPosition(int position) override;
    void setStatusText(std::string_view text) override;

  private:
    QPointer<QProgressBar> bar_;
    QPointer<QLabel> statusLine_;
};

}  // namespace axiora
