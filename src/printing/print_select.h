// The print selection dialog (187, "Positioning module Print") as its logic sees it: the controls by
// id, what its start, its check boxes and OK do, the module type names and the step fields' check.
// The window (CPrintSelectDlg) implements PrintSelectControls and forwards its events here.
#pragma once

#include <array>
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

namespace print_select {
inline constexpr int kDialog = 187;
inline constexpr int kFileName = 6037;    // after "Cur File Name:"
inline constexpr int kModuleName = 6036;  // after "Positioning Module:"
inline constexpr int kXParameter = 6028;
inline constexpr std::array<int, 4> kXUnits{6038, 6039, 6040, 6041};  // pulse, mm, inch, degree
inline constexpr int kYParameter = 6029;
inline constexpr std::array<int, 4> kYUnits{6042, 6043, 6044, 6045};
inline constexpr int kXPosition = 6030;
inline constexpr int kXFrom = 6046;
inline constexpr int kXTo = 6048;
inline constexpr int kXFromText = 6056;
inline constexpr int kXToText = 6057;
inline constexpr int kYPosition = 6031;
inline constexpr int kYFrom = 6049;
inline constexpr int kYTo = 6050;
inline constexpr int kYFromText = 6053;
inline constexpr int kYToText = 6054;
inline constexpr int kSpeed = 6032;
inline constexpr int kPrintSetup = 57606;
inline constexpr int kPrintToPdf = 6062;  // "Print to PDF...": the job into a PDF file
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
// The highest step number the From and To fields accept.
inline constexpr int kMaxStep = 299;
}  // namespace print_select

class PrintSelectControls {
  public:
    virtual ~PrintSelectControls() = default;
    virtual void enableControl(int controlId, bool enabled) = 0;
    virtual void setChecked(int controlId, bool checked) = 0;
    virtual bool isChecked(int controlId) const = 0;
    virtual void setControlText(int controlId, const std::string& text) = 0;
    virtual std::string controlText(int controlId) const = 0;
    virtual void focusControl(int controlId) = 0;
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
    // A click on one of the item check boxes (other ids are ignored).
    void clicked(int controlId);
    // OK: true when the dialog closes with selection(); false when it stays open (a message was
    // shown and, for a bad field, the focus put on it).
    bool ok();

    const PrintSelection& selection() const { return selection_; }

  private:
    void enableAll(std::initializer_list<int> ids, bool enabled);
    template <std::size_t N>
    void enableAll(const std::array<int, N>& ids, bool enabled) {
        for (const int id : ids) {
            controls_.enableControl(id, enabled);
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
