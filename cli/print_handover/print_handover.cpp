// axiora-cli hands the print command over to axiora-cli-print: the pages are drawn with Qt's GUI
// libraries, which no other command needs, and loading them would cost every run of the tool some
// 10 ms of its start. The printing program is looked for beside the tool (a build, or a Windows
// folder) and then where the package installs helpers (libexec); it gets the arguments exactly as
// the tool got them. On POSIX it takes the tool's place, so its output, exit status and a kill of the
// run are its own; elsewhere its outcome is passed on, and a crash is reported as one.
#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/program_handover.h"
#include "subcommands.h"

namespace axiora::cli {
namespace fs = std::filesystem;

namespace {

#if defined(_WIN32)
constexpr const char* kPrintProgram = "axiora-cli-print.exe";
#else
constexpr const char* kPrintProgram = "axiora-cli-print";
#endif

// Where the printing program may be, in the order it is looked for.
std::vector<fs::path> printProgramPlaces(const char* argv0) {
    std::vector<fs::path> places;
    const fs::path own = platform::ownProgramFolder(argv0);
    if (!own.empty()) {
        places.push_back(own / kPrintProgram);
    }
#if !defined(_WIN32)
    if (!own.empty()) {
        places.push_back((own.parent_path() / "libexec" / "axiora" / kPrintProgram).lexically_normal());
    }
    places.push_back(fs::path("/usr/libexec/axiora") / kPrintProgram);
#endif
    return places;
}

std::string crashCode(int code) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "0x%08X", static_cast<unsigned int>(code));
    return text.data();
}

}  // namespace

int runPrintProgram(int, char** argv, const Invocation&, Console& console) {
    const std::vector<fs::path> places = printProgramPlaces(argv[0]);
    std::optional<fs::path> named;
    for (const fs::path& place : places) {
        std::error_code error;
        if (!fs::exists(place, error)) {
            continue;
        }
        named = place;
        std::fflush(nullptr);
        const platform::HandOverOutcome outcome = platform::handOver(place, argv);
        switch (outcome.kind) {
            case platform::HandOverOutcome::Kind::Exited:
                return outcome.status;
            case platform::HandOverOutcome::Kind::Crashed:
                console.printLine(
                    fillTexts(TextId::CliPrintProgramCrashed, {place.string(), crashCode(outcome.status)}));
                return kExitFailed;
            case platform::HandOverOutcome::Kind::NotStarted:
                break;
        }
        break;  // it is there and does not start: the message names it
    }
    const fs::path shown = named ? *named : (places.empty() ? fs::path(kPrintProgram) : places.front());
    console.printLine(fillText(TextId::CliPrintProgramMissing, shown.string()));
    return kExitFailed;
}

}  // namespace axiora::cli
