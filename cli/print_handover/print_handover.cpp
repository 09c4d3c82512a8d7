// axiora-cli hands some commands over to its helper programs: print to axiora-cli-print (the pages
// are drawn with Qt's GUI libraries, which no other command needs, and loading them would cost every
// run of the tool some 10 ms of its start) and, in the plain tool, what needs Qt's serial ports or the
// profile to axiora-cli-qt. A helper is looked for beside the tool (a build, or a Windows folder) and
// then where the package installs helpers (libexec); it gets the arguments exactly as the tool got
// them. On POSIX it takes the tool's place, so its output, exit status and a kill of the run are its
// own; elsewhere its outcome is passed on, and a crash is reported as one.
#include "helper_handover.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/program_handover.h"
#include "subcommands.h"

namespace axiora::cli {
namespace fs = std::filesystem;

namespace {

#if defined(_WIN32)
constexpr const char* kProgramSuffix = ".exe";
#else
constexpr const char* kProgramSuffix = "";
#endif

// Where a helper may be, in the order it is looked for.
std::vector<fs::path> helperPlaces(const char* argv0, const std::string& program) {
    std::vector<fs::path> places;
    const fs::path own = platform::ownProgramFolder(argv0);
    if (!own.empty()) {
        places.push_back(own / program);
    }
#if !defined(_WIN32)
    if (!own.empty()) {
        places.push_back((own.parent_path() / "libexec" / "axiora" / program).lexically_normal());
    }
    places.push_back(fs::path("/usr/libexec/axiora") / program);
#endif
    return places;
}

std::string crashCode(int code) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "0x%08X", static_cast<unsigned int>(code));
    return text.data();
}

}  // namespace

int handOverToHelper(const char* name, char** argv, Console& console, TextId missing) {
    const std::string program = std::string(name) + kProgramSuffix;
    const std::vector<fs::path> places = helperPlaces(argv[0], program);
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
    const fs::path shown = named ? *named : (places.empty() ? fs::path(program) : places.front());
    console.printLine(fillText(missing, shown.string()));
    return kExitFailed;
}

int runPrintProgram(int, char** argv, const Invocation&, Console& console) {
    return handOverToHelper("axiora-cli-print", argv, console, TextId::CliPrintProgramMissing);
}

}  // namespace axiora::cli
