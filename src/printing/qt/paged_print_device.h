// The printer side of a print job on a paged paint device. The pages are kept as draw lists while the
// job produces them and go to the device only when the document ends, so a document aborted after
// Cancel prints nothing at all (the native print engines cannot take back pages once drawn) and
// leaves no PDF file behind. Every job prints at 600 dots per inch, so the device-unit layout has one
// size on every printer.
//
// PagedPrintDevice draws; its subclasses open the device a document goes to: PdfPrintDevice a PDF
// file (Qt Gui only, as the command line prints), QtPrintDevice a QPrinter (qt_print_device.h).
#pragma once

#include <QFont>
#include <QPageLayout>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "printing/print_job.h"
#include "printing/recording_canvas.h"

class QPagedPaintDevice;
class QPainter;
class QPdfWriter;
class QSaveFile;

namespace axiora {

inline constexpr int kPrintResolution = 600;

class PagedPrintDevice : public PrintDevice {
  public:
    ~PagedPrintDevice() override;

    void setAbortProcedure(std::function<bool()> procedure) override;
    bool startDocument(const std::string& documentName) override;
    bool endDocument() override;
    void abortDocument() override;
    PrintCanvas& canvas() override;

    // Pages produced so far in this document.
    int pageCount() const;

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
    void discard();

    QPagedPaintDevice* target_ = nullptr;
    std::function<bool()> abortProcedure_;
    std::optional<RecordingCanvas> pages_;
    QFont font_;
    RecordingCanvas idle_{PrintFontMetrics{}};  // what canvas() gives outside a document
};

// A PDF file, written beside its final place and put there only once it is complete.
class PdfFile {
  public:
    PdfFile();
    ~PdfFile();
    PdfFile(const PdfFile&) = delete;
    PdfFile& operator=(const PdfFile&) = delete;

    // The writer of a new document, or null when the file cannot be written.
    QPagedPaintDevice* open(const QString& fileName, const QPageLayout& layout, const QString& title);
    bool close(bool written);
    void drop();

  private:
    std::unique_ptr<QSaveFile> file_;
    std::unique_ptr<QPdfWriter> writer_;
};

// The page of a PDF that no printer chose: A4, portrait, margins of 10 points.
QPageLayout defaultPdfPageLayout();

class PdfPrintDevice final : public PagedPrintDevice {
  public:
    PdfPrintDevice(QString fileName, QPageLayout layout);
    ~PdfPrintDevice() override;

  private:
    QPagedPaintDevice* openTarget(const QString& name) override;
    bool closeTarget(bool written) override;
    void dropTarget() override;

    QString fileName_;
    QPageLayout layout_;
    PdfFile pdf_;
};

}  // namespace axiora
