// The printer side of a print job on a QPrinter: a native printer, or a PDF file when the printer is
// set to PDF output. The pages are kept as draw lists while the job produces them and go to the
// printer only when the document ends, so a document aborted after Cancel prints nothing at all
// (the native print engines cannot take back pages once drawn) and leaves no PDF file behind. A PDF
// is made in memory and written as every file of the program is (saveFileAtomically): a file that
// may not be written is refused when the document starts. Every job prints at 600 dots per inch, so
// the device-unit layout has one size on every printer; the texts are measured in the print font on
// the printer itself and the tables sized to the printer's printable area.
#pragma once

#include <QFont>
#include <QString>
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

class QtPrintFont;

inline constexpr int kPrintResolution = 600;

class QtPrintDevice final : public PrintDevice {
  public:
    explicit QtPrintDevice(QPrinter& printer);
    ~QtPrintDevice() override;

    // The PDF file to write when the printer is set to PDF output, in place of the printer's output
    // file name (which holds only valid text, where a system's file names need not be).
    void setPdfFile(const std::filesystem::path& file) { pdfFileOverride_ = file; }
    // The face of the print font of later documents; empty (the default) for printFontFamily().
    void setFontFamily(const QString& family) { family_ = family; }
    // The width of the print font's characters, in percent of their nominal width (the default
    // 100). A wider font makes wider columns, or a smaller font where the page is too narrow.
    void setFontWidth(int percent) { widthPercent_ = percent; }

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
    // The pages of the last document that was ended, as they were sent, with the font they were
    // measured in; null before the first.
    const RecordingCanvas* lastDocument() const { return lastDocument_ ? &*lastDocument_ : nullptr; }

  private:
    QPagedPaintDevice* target() const;
    void playPage(QPainter& painter, const RecordedPage& page) const;
    void drawWords(QPainter& painter, const QString& line) const;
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
    std::shared_ptr<const QtPrintFont> font_;
    QString family_;
    int widthPercent_ = 100;
    std::optional<RecordingCanvas> lastDocument_;
    RecordingCanvas idle_;  // what canvas() gives outside a document
};

}  // namespace axiora
