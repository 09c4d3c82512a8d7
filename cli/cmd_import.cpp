// import IN.pls ITEM FROM.csv -o OUT.pls [--partial]: the table of the file replaced by the CSV,
// checked line by line as O K of the editor checks its grid, and saved as OUT.pls; the CSV holds
// every step (speed number), or with --partial the ones to change. Nothing is written when a line
// fails or one is missing, and the completion message is shown only once the file is saved.
#include <optional>
#include <string>
#include <vector>

#include "editors/table_csv.h"
#include "files.h"
#include "subcommands.h"
#include "transfer/transfer_area.h"

namespace axiora::cli {
namespace {

// The messages of the import, held back until it is known whether the file was saved: a completion
// message must not stand before the failure of the save.
class HeldMessages final : public UserMessages {
  public:
    void showMessage(const std::string& text) override { held_.push_back({std::nullopt, text}); }
    void showError(const std::string& caption, const std::string& text) override {
        held_.push_back({caption, text});
    }
    void passOn(UserMessages& messages) const {
        for (const Held& message : held_) {
            if (message.caption) {
                messages.showError(*message.caption, message.text);
            } else {
                messages.showMessage(message.text);
            }
        }
    }

  private:
    struct Held {
        std::optional<std::string> caption;
        std::string text;
    };
    std::vector<Held> held_;
};

}  // namespace

int runImport(const Invocation& invocation, Console& console) {
    ConsoleMessages messages(console);
    AxisDataSet data = makeDefaultDataSet();
    if (!loadDocument(invocation.operands[0], data, messages)) {
        return kExitFailed;
    }
    const TransferArea& area = transferArea(*invocation.table);
    const bool speeds = area.kind == DataKind::Speeds;
    const std::optional<std::string> csv =
        readTableFile(invocation.operands[2], speeds ? kSpeedCsvHeader : kPositionCsvHeader, messages);
    if (!csv) {
        return kExitFailed;
    }
    HeldMessages held;
    const CsvRows rows = invocation.partial ? CsvRows::Partial : CsvRows::Every;
    const bool imported = speeds ? importSpeedCsv(*csv, data.speeds, held, rows)
                                 : importPositionCsv(*csv, data.steps(area.axis), held, rows);
    if (!imported) {
        held.passOn(messages);
        return kExitFailed;
    }
    if (!saveDocument(*invocation.output, data, messages)) {
        return kExitFailed;
    }
    held.passOn(messages);
    return kExitDone;
}

}  // namespace axiora::cli
