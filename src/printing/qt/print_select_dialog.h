// The print selection dialog "Positioning module Print" (dialog 187): which items to print, the step
// ranges of the position data and the units. Its logic is PrintSelect of the core; this window lays
// out the controls (each carries its resource id as its object name) and forwards the clicks.
// "Print Setup" (57606) calls the function the print command gives it.
#pragma once

#include <QDialog>
#include <QHash>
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

    // What OK took; meaningful once the dialog was accepted.
    const PrintSelection& selection() const { return logic_->selection(); }

    void accept() override;

  private:
    void enableControl(int controlId, bool enabled) override;
    void setChecked(int controlId, bool checked) override;
    bool isChecked(int controlId) const override;
    void setControlText(int controlId, const std::string& text) override;
    std::string controlText(int controlId) const override;
    void focusControl(int controlId) override;

    QCheckBox* addCheckBox(int id, TextId caption, QRect place);
    QWidget* control(int id) const;

    std::unique_ptr<UserMessages> ownMessages_;
    std::unique_ptr<PrintSelect> logic_;
    QHash<int, QWidget*> controls_;
    std::function<void()> printSetup_;
};

}  // namespace axiora
