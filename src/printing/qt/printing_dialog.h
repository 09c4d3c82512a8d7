// "Now printing !": shown from the start of the document to the end of the job. Its
// Cancel (also Esc and the close box) sets the job's abort flag and hides the window. The job's
// abort procedure handles the waiting events through QtPrintingWindow, so Cancel works while the
// pages are produced; the window is modal to the application meanwhile, so no other command runs
// in the middle of a job.
#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>

#include "printing/print_job.h"

namespace axiora {

class CPrintingDlg : public QDialog {
    Q_OBJECT

  public:
    CPrintingDlg(std::function<void()> onCancel, QWidget* parent);

    void reject() override;

  private:
    std::function<void()> onCancel_;
};

class QtPrintingWindow final : public PrintingWindow {
  public:
    // `onCancel` is what Cancel does: the job's cancel().
    QtPrintingWindow(QWidget* parent, std::function<void()> onCancel);
    ~QtPrintingWindow() override;

    void open() override;
    void processPendingEvents() override;
    void close() override;

    // The window while it is up; nullptr before open() and after close().
    CPrintingDlg* dialog() const { return dialog_; }

  private:
    QWidget* parent_;
    std::function<void()> onCancel_;
    QPointer<CPrintingDlg> dialog_;
};

}  // namespace axiora
