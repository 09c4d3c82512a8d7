/*
 * Collects a print job as recorded pages and draws them on a Qt paged target only when the
 * document ends. startDocument() opens the target and makes the font and the recorder, the caller
 * draws on canvas(), and endDocument() plays the pages back and closes the target. The target
 * itself comes from the subclass through openTarget(), closeTarget() and dropTarget().
 * PdfPrintDevice passes these to PdfFile, which builds the PDF in memory and saves it in one go
 * when it is closed.
 */
#include "pages/qt/paged_print_device.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <string_view>
#include <utility>

#include "data/file_output.h"
#include "pages/qt/print_font.h"

namespace axiora {

PagedPrintDevice::~PagedPrintDevice() = default;

// Takes effect at once on an open document; otherwise it is kept, and startDocument() gives it to
// the new pages.
void PagedPrintDevice::setAbortProcedure(std::function<bool()> procedure) {
    abortProcedure_ = std::move(procedure);
    if (pages_) {
        pages_->setPageGate(abortProcedure_);
    }
}

bool PagedPrintDevice::startDocument(const std::string& documentName) {
    // A document still open is abandoned, not finished.
    discard();
    target_ = openTarget(QString::fromStdString(documentName));
    if (target_ == nullptr) {
        return false;
    }
    QFont font = makePrintFont(target_, family_);
    if (widthPercent_ != 100) {
        // A stretch of 0 means that the font sets none, so it counts as 100. A font of stretch 50
        // at 150 percent gets 75; the clamp keeps to the range QFont accepts.
        const int nominal = font.stretch() > 0 ? font.stretch() : 100;
        font.setStretch(std::clamp(nominal * widthPercent_ / 100, 1, 4000));
    }
    font_ = std::make_shared<QtPrintFont>(font, target_);
    // The page area is the part inside the margins, in dots of kPrintResolution, the unit the
    // recorded coordinates are in when they are played back.
    const QRect printable = target_->pageLayout().paintRectPixels(kPrintResolution);
    pages_.emplace(font_, PageArea{printable.width(), printable.height()});
    pages_->setPageGate(abortProcedure_);
    return true;
}

// Each word of a text at its place in the text: a PDF then holds no space glyphs, which some faces
// map to no character, and a reader of the file sees the words apart, as they print.
void PagedPrintDevice::drawWords(QPainter& painter, const QString& line) const {
    const auto isSpace = [&](qsizetype at) { return line.at(at) == QLatin1Char(' '); };
    qsizetype start = 0;
    while (start < line.size()) {
        while (start < line.size() && isSpace(start)) {
            ++start;
        }
        qsizetype end = start;
        while (end < line.size() && !isSpace(end)) {
            ++end;
        }
        if (end > start) {
            // The advance is measured over everything before the word, spaces included, so leading
            // and repeated spaces keep their width: in "AB CD" the second word starts at the width
            // of "AB ". The ascent moves the baseline down, because drawText() places text by its
            // baseline and the line is placed by its top.
            painter.drawText(QPointF(font_->advance(line.left(start)), font_->ascent()),
                             line.mid(start, end - start));
        }
        start = end;
    }
}

void PagedPrintDevice::playPage(QPainter& painter, const RecordedPage& page) const {
    for (const DrawOp& op : page) {
        switch (op.kind) {
            case DrawOp::Kind::Text: {
                // A smaller font is the full-size one drawn smaller, so that it prints exactly as
                // wide as it was measured.
                const qreal scale = qreal(op.fontScale) / kFullFontScale;
                // Moving the origin to the text's corner before scaling keeps the corner in place;
                // restore() then stops the scale from reaching the next operation.
                painter.save();
                painter.translate(op.x1, op.y1);
                painter.scale(scale, scale);
                drawWords(painter, QString::fromStdString(op.text));
                painter.restore();
                break;
            }
            case DrawOp::Kind::Rectangle:
                // Outline on the box's first and last dot inside, as the printer's rectangle draws it.
                painter.drawRect(op.x1, op.y1, op.x2 - op.x1 - 1, op.y2 - op.y1 - 1);
                break;
            case DrawOp::Kind::Line:
                painter.drawLine(op.x1, op.y1, op.x2, op.y2);
                break;
        }
    }
}

bool PagedPrintDevice::endDocument() {
    if (!pages_ || target_ == nullptr) {
        return false;
    }
    QPainter painter;
    bool written = painter.begin(target_);
    if (written) {
        painter.setFont(font_->font());
        painter.setPen(QPen(Qt::black, 1));
        // Rectangles are filled white, so a box covers whatever was drawn under it before; the
        // order of the recorded operations matters.
        painter.setBrush(Qt::white);
        bool first = true;
        for (const RecordedPage& page : pages_->pages()) {
            // The painter begins on the target's first page, so a new one is asked for only from
            // the second recorded page on.
            if (!first && !target_->newPage()) {
                written = false;
                break;
            }
            first = false;
            playPage(painter, page);
        }
        // end() stands first so that it runs even after a failed page; the painter must let go of
        // the target before closeTarget() ends it.
        written = painter.end() && written;
    }
    written = closeTarget(written);
    // Cleared before discard(), which would otherwise call dropTarget() on a target already
    // closed.
    target_ = nullptr;
    // The recorded pages outlive the job here, while pages_ is emptied by discard(), so that
    // pageCount() is 0 again afterwards.
    lastDocument_ = std::move(pages_);
    discard();
    return written;
}

void PagedPrintDevice::abortDocument() {
    discard();
}

void PagedPrintDevice::discard() {
    pages_.reset();
    font_.reset();
    if (target_ != nullptr) {
        target_ = nullptr;
        dropTarget();
    }
}

PrintCanvas& PagedPrintDevice::canvas() {
    if (pages_) {
        return *pages_;
    }
    // With no document open, drawing goes to a stand-by canvas, so callers always get a valid
    // reference.
    return idle_;
}

int PagedPrintDevice::pageCount() const {
    return pages_ ? static_cast<int>(pages_->pages().size()) : 0;
}

PdfFile::PdfFile() = default;

PdfFile::~PdfFile() {
    drop();
}

// The writer returned stays owned by this object and is valid until close(), drop() or the next
// open().
QPagedPaintDevice* PdfFile::open(const std::filesystem::path& file, const QPageLayout& layout,
                                 const QString& title) {
    drop();
    clearResult();
    file_ = file;
    if (file_.empty()) {
        return nullptr;
    }
    // A file that cannot be written is refused before any page is made.
    if (!outputTarget(file_, failure_)) {
        result_ = FileResult::CannotCreate;
        return nullptr;
    }
    bytes_ = std::make_unique<QBuffer>();
    bytes_->open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(bytes_.get());
    writer_->setResolution(kPrintResolution);
    writer_->setPageLayout(layout);
    writer_->setTitle(title);
    return writer_.get();
}

bool PdfFile::close(bool written) {
    // Must go before the buffer is read, since the end of the PDF is written only when the writer
    // finishes.
    writer_.reset();  // the writer has put the whole document into the buffer by now
    if (written && bytes_) {
        const QByteArray& bytes = bytes_->data();
        result_ = saveFileAtomically(
            file_, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), failure_);
        written = result_ == FileResult::Done;
    }
    drop();
    return written;
}

// The writer goes first because it writes into the buffer. The result and the failure are kept, so
// that they can still be read after close().
void PdfFile::drop() {
    writer_.reset();
    bytes_.reset();
}

void PdfFile::clearResult() {
    result_ = FileResult::Done;
    failure_ = FileFailure();
}

QPageLayout defaultPdfPageLayout() {
    // The margins are in points, so A4 with its 595 x 842 points leaves 575 x 822 to print on.
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Point);
}

PdfPrintDevice::PdfPrintDevice(std::filesystem::path file, QPageLayout layout)
    : file_(std::move(file)), layout_(std::move(layout)) {}

PdfPrintDevice::~PdfPrintDevice() {
    // Has to happen here: once the base destructor runs, dropTarget() no longer reaches this class
    // and pdf_ is gone.
    abortDocument();
}

QPagedPaintDevice* PdfPrintDevice::openTarget(const QString& name) {
    return pdf_.open(file_, layout_, name);
}

bool PdfPrintDevice::closeTarget(bool written) {
    return pdf_.close(written);
}

void PdfPrintDevice::dropTarget() {
    pdf_.drop();
}

}  // namespace axiora
