// The printer side of a print job on a QPrinter: a native printer, or a PDF file when the printer is
// set to PDF output. The pages are kept as draw lists while the job produces them and go to the
// printer only when the document ends, so a document aborted after Cancel prints nothing at all
// (the native print engines cannot take back pages once drawn) and leaves no PDF file behind. A PDF
// is made in memory and written as every file of the program is (saveFileAtomically): a file that
// may not be written is refused when the document starts. Every job prints at 600 dots per inch, so
// the device-unit layout has one size on every printer.
#pragma once

#include <QFont>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/file_failure.h"
#include "printing/print_job.h"
#include "printing/recording_canvas.h"

class QBuffer;
class QPagedPaintDevice;
class QPainter;
class QPdfWriter;
class QPrinter;

namespace axiora {

inline constexpr int kPrintResolution = 600;

class QtPrintDevice final : public PrintDevice {
  public:
    explicit QtPrintDevice(QPrinter& printer);
    ~QtPrintDevice() override;

    // The PDF file to write when the printer is set to PDF output, in place of the printer's output
    // file name (which holds only valid text, where a system's file names need not be).
    void setPdfFile(const std::filesystem::path& file) { pdfFileOverride_ = file; }

    void setAbortProcedure(std::function<bool()> procedure) override;
    // A native printer must be valid; PDF output needs a file name in a folder that can be written.
    bool startDocument(const std::string& documentName) override;
    bool endDocument() override;
    void abortDocument() override;
    PrintCanvas& canvas() override;

    // Pages produced so far in this document.
    int pageCount() const;
    // Why the PDF file of the last document could not be written (its result is not Done), or
    // Done when it was written or there was none.
    FileResult fileResult() const { return fileResult_; }
    const FileFailure& fileFailure() const { return fileFailure_; }

  private:
    QPagedPaintDevice* target() const;
    void playPage(QPainter& painter, const RecordedPage& page) const;
    void discard();

    QPrinter& printer_;
    std::function<bool()> abortProcedure_;
    std::optional<std::filesystem::path> pdfFileOverride_;
    std::filesystem::path pdfFile_;
    std::unique_ptr<QBuffer> pdfBytes_;
    std::unique_ptr<QPdfWriter> pdfWriter_;
    FileResult fileResult_ = FileResult::Done;
    FileFailure fileFailure_;
    std::optional<RecordingCanvas> pages_;
    QFont font_;
    RecordingCanvas idle_{PrintFontMetrics{}};  // what canvas() gives outside a document
};

}  // namespace axiora
