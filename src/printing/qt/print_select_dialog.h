// The print selection dialog "Positioning module Print": which items to print, the step ranges of
// the position data and the units. Its logic is PrintSelect of the core; this window lays out the
// controls (each carries its resource id as its object name, print_select_ids.h) and forwards the
// clicks. "Print Setup" calls the function the print command gives it. With no printer to print on,
// OK says so and stays open; "Print to PDF..." closes the dialog like OK, with the name of a PDF file
// to print into.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "interfaces/user_messages.h"
#include "printing/print_select.h"
#include "records/model_selection.h"

class QCheckBox;

namespace axiora {

class CPrintSelectDlg : public QDialog, private PrintSelectControls {
    Q_OBJECT

  public:
    // Messages go to `messages`, or to message boxes over the dialog when it is null.
    CPrintSelectDlg(const ModelSelection& model, const std::string& printFileName, QWidget* parent,
                    UserMessages* messages = nullptr);
    ~CPrintSelectDlg() override;

    void setPrintSetup(std::function<void()> printSetup) { printSetup_ = std::move(printSetup); }
    // Whether there is a printer for OK to print on (without a check: there is).
    void setPrinterCheck(std::function<bool()> hasPrinter) { hasPrinter_ = std::move(hasPrinter); }
    // Asks for the PDF file of "Print to PDF..."; an empty name when the user gave none. Without
    // one, the standard save dialog asks.
    void setPdfFileChooser(std::function<QString(QWidget*)> choose) { choosePdfFile_ = std::move(choose); }

    // What OK took; meaningful once the dialog was accepted.
    const PrintSelection& selection() const { return logic_->selection(); }
    // The file "Print to PDF..." chose; empty when the dialog was accepted with OK.
    const QString& pdfFile() const { return pdfFile_; }

    void accept() override;
    void printToPdf();

  private:
    void enableControl(PrintSelectControl control, bool enabled) override;
    void setChecked(PrintSelectControl control, bool checked) override;
    bool isChecked(PrintSelectControl control) const override;
    void setControlText(PrintSelectControl control, const std::string& text) override;
    std::string controlText(PrintSelectControl control) const override;
    void focusControl(PrintSelectControl control) override;

    // Keeps `widget` as `control` and names it by its resource id.
    void keep(PrintSelectControl control, QWidget* widget);
    QCheckBox* addCheckBox(PrintSelectControl control, TextId caption, QRect place);
    QWidget* widgetOf(PrintSelectControl control) const;

    std::unique_ptr<UserMessages> ownMessages_;
    std::unique_ptr<PrintSelect> logic_;
    std::array<QWidget*, kPrintSelectControlCount> controls_{};
    std::function<void()> printSetup_;
    std::function<bool()> hasPrinter_;
    std::function<QString(QWidget*)> choosePdfFile_;
    UserMessages* messages_ = nullptr;
    QString pdfFile_;
};

// The standard save dialog for a PDF file, over `parent`: ".pdf" is added to a name given without it.
QString choosePdfFileToSave(QWidget* parent);

}  // namespace axiora
