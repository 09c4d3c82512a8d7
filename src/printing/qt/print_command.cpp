/*
 * Takes a print command from the selection dialog to a finished job, on a printer or into a PDF
 * file. While the dialog is open it calls back into printSetup() and jobPrinter(), so a printer
 * chosen there serves the same run and later ones. Both outputs are wrapped in a QtPrintDevice and
 * go through printSelection(), which ties the job to its cancel window.
 */
#include "printing/qt/print_command.h"

#include <QAbstractPrintDialog>
#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "printing/qt/print_select_dialog.h"
#include "printing/qt/printing_dialog.h"
#include "printing/qt/qt_print_device.h"
#include "widgets/qt/message_boxes.h"

namespace axiora {

CPrintCommand::CPrintCommand() = default;

// Defined here because destroying the unique_ptr members needs the full QPrinter type, which the
// header only declares.
CPrintCommand::~CPrintCommand() = default;

// The returned printer stays owned by this object. The pointer can become invalid once
// printSetup() accepts another printer or a later call finds a different default.
QPrinter* CPrintCommand::jobPrinter() {
    if (chosen_) {
        return chosen_.get();
    }
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        systemDefault_.reset();
        return nullptr;
    }
    // The cached printer is reused while the system default keeps its name and is rebuilt when the
    // user has changed the default meanwhile.
    if (!systemDefault_ || systemDefault_->printerName() != info.printerName()) {
        systemDefault_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    return systemDefault_.get();
}

void CPrintCommand::printSetup(QWidget* parent) {
    // The dialog edits a separate printer, so cancelling leaves the earlier choice untouched.
    auto candidate = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (chosen_) {
        candidate->setPrinterName(chosen_->printerName());
        candidate->setOutputFormat(chosen_->outputFormat());
        candidate->setOutputFileName(chosen_->outputFileName());
        candidate->setPageLayout(chosen_->pageLayout());
    }
    QPrintDialog dialog(candidate.get(), parent);
    // What gets printed is picked in the selection dialog, so the page range, selection and
    // current page choices are switched off.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() == QDialog::Accepted) {
        // The move hands over ownership without moving the QPrinter itself, so the pointer the
        // dialog still holds stays valid.
        chosen_ = std::move(candidate);
    }
}

QString CPrintCommand::run(QWidget* parent, const SharedRecords& records, const std::string& printFileName,
                           UserMessages* messages) {
    CPrintSelectDlg dialog(records.model, printFileName, parent, messages);
    dialog.setPrintSetup([this, &dialog] { printSetup(&dialog); });
    // Asked at the moment of OK, so a printer picked through the setup button just before is taken
    // into account.
    dialog.setPrinterCheck([this] { return jobPrinter() != nullptr; });
    if (choosePdfFile_) {
        dialog.setPdfFileChooser(choosePdfFile_);
    }
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    const auto tell = [messages, parent](const std::string& said) {
        if (messages != nullptr) {
            messages->showMessage(said);
        } else {
            QtUserMessages(parent).showMessage(said);
        }
    };
    // A file name means the dialog was closed by its PDF button. The job gets a temporary printer,
    // which leaves the chosen one and its settings alone.
    if (!dialog.pdfFile().isEmpty()) {
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(dialog.pdfFile());
        QtPrintDevice device(pdf);
        const PrintJobResult result =
            printSelection(device, dialog.selection(), records.data, printFileName, parent);
        // The file result comes first because its message gives the cause; the general message
        // covers a job that did not start or failed without one. A result not named here returns
        // an empty name with no message.
        if (device.fileResult() != FileResult::Done) {
            tell(fileMessage(device.fileResult(), device.fileFailure()));
        } else if (result == PrintJobResult::NotStarted || result == PrintJobResult::Failed) {
            tell(fillText(TextId::PrintPdfNotWritten,
                          QDir::toNativeSeparators(dialog.pdfFile()).toStdString()));
        } else if (result == PrintJobResult::Ended) {
            return dialog.pdfFile();
        }
        return {};
    }
    if (QPrinter* printer = jobPrinter()) {
        QtPrintDevice device(*printer);
        printSelection(device, dialog.selection(), records.data, printFileName, parent);
        if (device.fileResult() != FileResult::Done) {
            tell(fileMessage(device.fileResult(), device.fileFailure()));
        }
    }
    return {};
}

PrintJobResult printSelection(QtPrintDevice& device, const PrintSelection& selection, const AxisDataSet& data,
                              const std::string& printFileName, QWidget* parent) {
    // The window needs a cancel action before the job exists, and the job needs the window. This
    // pointer bridges the gap: while it is null, cancelling does nothing.
    PrintJob* running = nullptr;
    QtPrintingWindow window(parent, [&running] {
        if (running != nullptr) {
            running->cancel();
        }
    });
    PrintJob job(device, window);
    running = &job;
    return job.run(selection, data, printFileName);
}

PrintJobResult printSelection(QPrinter& printer, const PrintSelection& selection, const AxisDataSet& data,
                              const std::string& printFileName, QWidget* parent) {
    QtPrintDevice device(printer);
    return printSelection(device, selection, data, printFileName, parent);
}

}  // namespace axiora
