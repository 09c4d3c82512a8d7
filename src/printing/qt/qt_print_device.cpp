#include "printing/qt/qt_print_device.h"

#include <QPrinter>

namespace axiora {

QtPrintDevice::QtPrintDevice(QPrinter& printer) : printer_(printer) {}

QtPrintDevice::~QtPrintDevice() {
    abortDocument();
}

QPagedPaintDevice* QtPrintDevice::openTarget(const QString& name) {
    printer_.setResolution(kPrintResolution);
    toPdf_ = printer_.outputFormat() == QPrinter::PdfFormat;
    if (toPdf_) {
        return pdf_.open(printer_.outputFileName(), printer_.pageLayout(), name);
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
