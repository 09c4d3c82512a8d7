/*
 * Picks the target of each document, native printer or PDF file, from the printer's output format
 * and remembers the choice for closing.
 */
#include "printing/qt/qt_print_device.h"

#include <QPrinter>

#include "data/qt/pls_file_dialogs.h"

namespace axiora {

QtPrintDevice::QtPrintDevice(QPrinter& printer) : printer_(printer) {}

QtPrintDevice::~QtPrintDevice() {
    // Done here because this class's overrides can no longer be reached once the base destructor
    // runs.
    abortDocument();
}

QPagedPaintDevice* QtPrintDevice::openTarget(const QString& name) {
    printer_.setResolution(kPrintResolution);
    // Drops the previous document's result, so it can't be reported for this one.
    pdf_.clearResult();
    toPdf_ = printer_.outputFormat() == QPrinter::PdfFormat;
    if (toPdf_) {
        const std::filesystem::path file =
            pdfFileOverride_ ? *pdfFileOverride_ : pathFromQt(printer_.outputFileName());
        return pdf_.open(file, printer_.pageLayout(), name);
    }
    if (!printer_.isValid()) {
        return nullptr;
    }
    printer_.setDocName(name);
    return &printer_;
}

bool QtPrintDevice::closeTarget(bool written) {
    return toPdf_ ? pdf_.close(written) : written;
}

void QtPrintDevice::dropTarget() {
    pdf_.drop();
}

}  // namespace axiora
