// The printer side of a print job on a QPrinter: a native printer, or a PDF file when the printer is
// set to PDF output (paged_print_device.h draws either).
#pragma once

#include <filesystem>
#include <optional>

#include "pages/qt/paged_print_device.h"

class QPrinter;

namespace axiora {

class QtPrintDevice final : public PagedPrintDevice {
  public:
    explicit QtPrintDevice(QPrinter& printer);
    ~QtPrintDevice() override;

    // The PDF file to write when the printer is set to PDF output, in place of the printer's output
    // file name (which holds only valid text, where a system's file names need not be).
    void setPdfFile(const std::filesystem::path& file) { pdfFileOverride_ = file; }

    // Why the PDF file of the last document could not be written (its result is not Done), or
    // Done when it was written or there was none.
    FileResult fileResult() const { return pdf_.result(); }
    const FileFailure& fileFailure() const { return pdf_.failure(); }

  private:
    // A native printer must be valid; PDF output needs a file name in a folder that can be written.
    QPagedPaintDevice* openTarget(const QString& name) override;
    bool closeTarget(bool written) override;
    void dropTarget() override;

    QPrinter& printer_;
    std::optional<std::filesystem::path> pdfFileOverride_;
    PdfFile pdf_;
    bool toPdf_ = false;
};

}  // namespace axiora
