// The main window's command "Print(&P)...\tCtrl+P": the selection dialog "Positioning module Print",
// then the job on the printer chosen with its "Print Setup" button (a PDF file included) or, without
// a choice, on the system's default printer. With neither, OK says that no printer is installed;
// "Print to PDF..." prints into a PDF file in any case. A PDF file that cannot be written is named
// with its cause.
//
// The main window keeps one CPrintCommand for the whole run (it holds the printer choice) and runs
//     printCommand_.run(this, records, printFileNameText(documentState), &messages);
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "interfaces/user_messages.h"
#include "printing/print_job.h"
#include "records/shared_records.h"

class QPrinter;
class QWidget;

namespace axiora {

class QtPrintDevice;

class CPrintCommand {
  public:
    CPrintCommand();
    ~CPrintCommand();

    // Runs the command over `parent`; the print file name is shown in the dialog and printed.
    // Messages (a PDF file that could not be written among them) go to `messages`, or to message
    // boxes when it is null. Returns the PDF file written by "Print to PDF...", empty when none was.
    QString run(QWidget* parent, const SharedRecords& records, const std::string& printFileName,
                UserMessages* messages = nullptr);

    // "Print Setup": the standard print dialog; a printer chosen there is used by every later job.
    void printSetup(QWidget* parent);

    // The printer of the next job: the one chosen with "Print Setup", else the system's default
    // printer, else none.
    QPrinter* jobPrinter();

    // How "Print to PDF..." asks for its file (the standard save dialog unless set).
    void setPdfFileChooser(std::function<QString(QWidget*)> choose) { choosePdfFile_ = std::move(choose); }

  private:
    std::unique_ptr<QPrinter> chosen_;
    std::unique_ptr<QPrinter> systemDefault_;
    std::function<QString(QWidget*)> choosePdfFile_;
};

// Prints `selection` of `data` on `printer` (or on `device`, which prints on its printer) with
// "Now printing !" shown over `parent` while the pages are produced.
PrintJobResult printSelection(QPrinter& printer, const PrintSelection& selection, const AxisDataSet& data,
                              const std::string& printFileName, QWidget* parent);
PrintJobResult printSelection(QtPrintDevice& device, const PrintSelection& selection, const AxisDataSet& data,
                              const std::string& printFileName, QWidget* parent);

}  // namespace axiora
