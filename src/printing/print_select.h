// The print selection dialog ("Positioning module Print") as its logic sees it: its controls by
// name, what its start, its check boxes and OK do, the module type names and the step fields' check.
// The window (CPrintSelectDlg) implements PrintSelectControls, gives each control its widget and
// forwards its events here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "interfaces/user_messages.h"
#include "printing/print_job.h"
#include "records/model_selection.h"
#include "resources/strings.h"

namespace axiora {

// The controls the logic reads and sets: the two names, the item and unit check boxes, and the step
// ranges of the position data with the texts beside them.
enum class PrintSelectControl : int {
    FileName,    // after "Cur File Name:"
    ModuleName,  // after "Positioning Module:"
    XParameter,
    XUnitPulse,
    XUnitMm,
    XUnitInch,
    XUnitDegree,
    YParameter,
    YUnitPulse,
    YUnitMm,
    YUnitInch,
    YUnitDegree,
    XPosition,
    XFrom,
    XTo,
    XFromText,
    XToText,
    YPosition,
    YFrom,
    YTo,
    YFromText,
    YToText,
    Speed,
};
// Speed is the last control.
inline constexpr std::size_t kPrintSelectControlCount =
    static_cast<std::size_t>(PrintSelectControl::Speed) + 1;

namespace print_select {
// The unit boxes of each axis: pulse, mm, inch, degree (the unit flags' bits 0 to 3).
inline constexpr std::array<PrintSelectControl, 4> kXUnits{
    PrintSelectControl::XUnitPulse, PrintSelectControl::XUnitMm, PrintSelectControl::XUnitInch,
    PrintSelectControl::XUnitDegree};
inline constexpr std::array<PrintSelectControl, 4> kYUnits{
    PrintSelectControl::YUnitPulse, PrintSelectControl::YUnitMm, PrintSelectControl::YUnitInch,
    PrintSelectControl::YUnitDegree};
// The highest step number the From and To fields accept.
inline constexpr int kMaxStep = 299;
}  // namespace print_select

class PrintSelectControls {
  public:
    virtual ~PrintSelectControls() = default;
    virtual void enableControl(PrintSelectControl control, bool enabled) = 0;
    virtual void setChecked(PrintSelectControl control, bool checked) = 0;
    virtual bool isChecked(PrintSelectControl control) const = 0;
    virtual void setControlText(PrintSelectControl control, const std::string& text) = 0;
    virtual std::string controlText(PrintSelectControl control) const = 0;
    virtual void focusControl(PrintSelectControl control) = 0;
};

// The name shown after "Positioning Module:" for a module type code; none for an unknown code.
std::optional<TextId> moduleTypeName(std::uint16_t code);

// A From or To field: an unsigned number from 0 to 299, blanks around it allowed.
std::optional<std::uint16_t> parseStepField(std::string_view text);

class PrintSelect {
  public:
    PrintSelect(const ModelSelection& model, std::string printFileName, PrintSelectControls& controls,
                UserMessages& messages);

    // The dialog's start: enabling by module kind, "X Axis parameter" ticked, ranges 0 to 15.
    void start();
    // A click on one of the item check boxes (other controls are ignored).
    void clicked(PrintSelectControl control);
    // OK: true when the dialog closes with selection(); false when it stays open (a message was
    // shown and, for a bad field, the focus put on it).
    bool ok();

    const PrintSelection& selection() const { return selection_; }

  private:
    void enableAll(std::initializer_list<PrintSelectControl> controls, bool enabled);
    template <std::size_t N>
    void enableAll(const std::array<PrintSelectControl, N>& controls, bool enabled) {
        for (const PrintSelectControl control : controls) {
            controls_.enableControl(control, enabled);
        }
    }
    void showRanges();

    const ModelSelection& model_;
    std::string printFileName_;
    PrintSelectControls& controls_;
    UserMessages& messages_;
    PrintSelection selection_;
};

}  // namespace axiora
