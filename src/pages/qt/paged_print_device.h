// The printer side of a print job on a paged paint device. The pages are kept as draw lists while the
// job produces them and go to the device only when the document ends, so a document aborted after
// Cancel prints nothing at all (the native print engines cannot take back pages once drawn) and
// leaves no PDF file behind. A PDF is made in memory and written as every file of the program is
// (saveFileAtomically): a file that may not be written is refused when the document starts. Every
// job prints at 600 dots per inch, so the device-unit layout has one size on every printer; the
// texts are measured in the print font on the device itself and the tables sized to its printable
// area.
//
// PagedPrintDevice draws; its subclasses open the device a document goes to: PdfPrintDevice a PDF
// file (Qt Gui only, as the command line prints), QtPrintDevice a QPrinter (qt_print_device.h).
#pragma once

#include <QFont>
#include <QPageLayout>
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

namespace axiora {

inline constexpr int kPrintResolution = 600;

class QtPrintFont;

class PagedPrintDevice : public PrintDevice {
  public:
    ~PagedPrintDevice() override;

    // The face of the print font of later documents; empty (the default) for printFontFamily().
    void setFontFamily(const QString& family) { family_ = family; }
    // The width of the print font's characters, in percent of their nominal width (the default
    // 100). A wider font makes wider columns, or a smaller font where the page is too narrow.
    void setFontWidth(int percent) { widthPercent_ = percent; }

    void setAbortProcedure(std::function<bool()> procedure) override;
    bool startDocument(const std::string& documentName) override;
    bool endDocument() override;
    void abortDocument() override;
    PrintCanvas& canvas() override;

    // Pages produced so far in this document.
    int pageCount() const;
    // The pages of the last document that was ended, as they were sent, with the font they were
    // measured in; null before the first.
    const RecordingCanvas* lastDocument() const { return lastDocument_ ? &*lastDocument_ : nullptr; }

  protected:
    PagedPrintDevice() = default;
    // Opens the device of a document named `name`, or gives null when it cannot be opened.
    virtual QPagedPaintDevice* openTarget(const QString& name) = 0;
    // The document was drawn (`written` when every page was): keeps it, and says whether it was kept.
    virtual bool closeTarget(bool written) = 0;
    // Drops a document that was not ended.
    virtual void dropTarget() = 0;

  private:
    void playPage(QPainter& painter, const RecordedPage& page) const;
    void drawWords(QPainter& painter, const QString& line) const;
    void discard();

    QPagedPaintDevice* target_ = nullptr;
    std::function<bool()> abortProcedure_;
    std::optional<RecordingCanvas> pages_;
    std::shared_ptr<const QtPrintFont> font_;
    QString family_;
    int widthPercent_ = 100;
    std::optional<RecordingCanvas> lastDocument_;
    RecordingCanvas idle_;  // what canvas() gives outside a document
};

// A PDF file: the document is made in memory and the file written whole once it is complete.
class PdfFile {
  public:
    PdfFile();
    ~PdfFile();
    PdfFile(const PdfFile&) = delete;
    PdfFile& operator=(const PdfFile&) = delete;

    // The writer of a new document, or null when there is no file name or the file may not be
    // written (result() CannotCreate).
    QPagedPaintDevice* open(const std::filesystem::path& file, const QPageLayout& layout,
                            const QString& title);
    // Writes the file when the document was `written`; true when it was.
    bool close(bool written);
    void drop();
    // Forgets the result of the last document.
    void clearResult();

    // Why the file of the last document could not be written (not Done), or Done.
    FileResult result() const { return result_; }
    const FileFailure& failure() const { return failure_; }

  private:
    std::filesystem::path file_;
    std::unique_ptr<QBuffer> bytes_;
    std::unique_ptr<QPdfWriter> writer_;
    FileResult result_ = FileResult::Done;
    FileFailure failure_;
};

// The page of a PDF that no printer chose: A4, portrait, margins of 10 points.
QPageLayout defaultPdfPageLayout();

class PdfPrintDevice final : public PagedPrintDevice {
  public:
    PdfPrintDevice(std::filesystem::path file, QPageLayout layout);
    ~PdfPrintDevice() override;

    FileResult fileResult() const { return pdf_.result(); }
    const FileFailure& fileFailure() const { return pdf_.failure(); }

  private:
    QPagedPaintDevice* openTarget(const QString& name) override;
    bool closeTarget(bool written) override;
    void dropTarget() override;

    std::filesystem::path file_;
    QPageLayout layout_;
    PdfFile pdf_;
};

}  // namespace axiora
