#include "printing/qt/qt_print_device.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "data/file_output.h"
#include "data/qt/pls_file_dialogs.h"
#include "printing/qt/print_font.h"

namespace axiora {

QtPrintDevice::QtPrintDevice(QPrinter& printer) : printer_(printer) {}

QtPrintDevice::~QtPrintDevice() {
    discard();
}

void QtPrintDevice::setAbortProcedure(std::function<bool()> procedure) {
    abortProcedure_ = std::move(procedure);
    if (pages_) {
        pages_->setPageGate(abortProcedure_);
    }
}

QPagedPaintDevice* QtPrintDevice::target() const {
    if (pdfWriter_) {
        return pdfWriter_.get();
    }
    return &printer_;
}

bool QtPrintDevice::startDocument(const std::string& documentName) {
    discard();
    const QString name = QString::fromStdString(documentName);
    printer_.setResolution(kPrintResolution);
    fileResult_ = FileResult::Done;
    fileFailure_ = FileFailure();
    if (printer_.outputFormat() == QPrinter::PdfFormat) {
        pdfFile_ = pdfFileOverride_ ? *pdfFileOverride_ : pathFromQt(printer_.outputFileName());
        if (pdfFile_.empty()) {
            return false;
        }
        // A file that cannot be written is refused before any page is made.
        if (!outputTarget(pdfFile_, fileFailure_)) {
            fileResult_ = FileResult::CannotCreate;
            return false;
        }
        pdfBytes_ = std::make_unique<QBuffer>();
        pdfBytes_->open(QIODevice::WriteOnly);
        pdfWriter_ = std::make_unique<QPdfWriter>(pdfBytes_.get());
        pdfWriter_->setResolution(kPrintResolution);
        pdfWriter_->setPageLayout(printer_.pageLayout());
        pdfWriter_->setTitle(name);
    } else {
        if (!printer_.isValid()) {
            return false;
        }
        printer_.setDocName(name);
    }
    font_ = makePrintFont(target());
    pages_.emplace(printFontMetrics(font_, target()));
    pages_->setPageGate(abortProcedure_);
    return true;
}

void QtPrintDevice::playPage(QPainter& painter, const RecordedPage& page) const {
    const QFontMetricsF metrics(font_, painter.device());
    for (const DrawOp& op : page) {
        switch (op.kind) {
            case DrawOp::Kind::Text: {
                // Text is written on a white ground as tall as the font, as on the printer's default
                // context: a text running into the next column covers it rather than mixing with it.
                const QString line = QString::fromStdString(op.text);
                painter.fillRect(QRectF(op.x1, op.y1, metrics.horizontalAdvance(line), metrics.height()),
                                 Qt::white);
                painter.drawText(QPointF(op.x1, op.y1 + metrics.ascent()), line);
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

bool QtPrintDevice::endDocument() {
    if (!pages_) {
        return false;
    }
    QPagedPaintDevice* device = target();
    QPainter painter;
    bool written = painter.begin(device);
    if (written) {
        painter.setFont(font_);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::white);
        bool first = true;
        for (const RecordedPage& page : pages_->pages()) {
            if (!first && !device->newPage()) {
                written = false;
                break;
            }
            first = false;
            playPage(painter, page);
        }
        written = painter.end() && written;
    }
    if (pdfBytes_) {
        pdfWriter_.reset();  // the writer has put the whole document into the buffer by now
        if (written) {
            const QByteArray& bytes = pdfBytes_->data();
            fileResult_ = saveFileAtomically(
                pdfFile_, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                fileFailure_);
            written = fileResult_ == FileResult::Done;
        }
    }
    discard();
    return written;
}

void QtPrintDevice::abortDocument() {
    discard();
}

void QtPrintDevice::discard() {
    pages_.reset();
    pdfWriter_.reset();
    pdfBytes_.reset();
}

PrintCanvas& QtPrintDevice::canvas() {
    if (pages_) {
        return *pages_;
    }
    return idle_;
}

int QtPrintDevice::pageCount() const {
    return pages_ ? static_cast<int>(pages_->pages().size()) : 0;
}

}  // namespace axiora
