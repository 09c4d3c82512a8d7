// The printer side of a print job on a QPrinter: a native printer, or a PDF file when the printer is
// set to PDF output (paged_print_device.h draws either).
#pragma once

#include "printing/qt/paged_print_device.h"

class QPrinter;

namespace axiora {

class QtPrintDevice final : public PagedPrintDevice {
  public:
    explicit QtPrintDevice(QPrinter& printer);
    ~QtPrintDevice() override;

  private:
    // A native printer must be valid; PDF output needs a file name in a folder that can be written.
    QPagedPaintDevice* openTarget(const QString& name) override;
    bool closeTarget(bool written) override;
    void dropTarget() override;

    QPrinter& printer_;
    PdfFile pdf_;
    bool toPdf_ = false;
};

}  // namespace axiora
