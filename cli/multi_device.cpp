/*
 * Runs one command on several devices side by side. Each device gets its own copy of the
 * invocation, with itself as the only device and its own output name; all names are settled before
 * the first thread starts, so a usage error stops the run with no device touched. After every
 * thread has been joined, the summary lines are printed in the order the devices were given.
 */
#include "multi_device.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <thread>

#include "files.h"
#include "serial/network_address.h"
#include "subcommands.h"

namespace axiora::cli {
namespace {

constexpr std::string_view kDevicePlaceholder = "{device}";

// A trailing slash counts as a folder even if none exists yet. The error_code overload makes a
// failed lookup mean "not a folder" instead of throwing.
bool namesFolder(const std::string& output) {
    std::error_code error;
    return output.ends_with('/') || std::filesystem::is_directory(output, error);
}

}  // namespace

bool runsPerDevice(Subcommand command) {
    return command == Subcommand::Detect || command == Subcommand::Read || command == Subcommand::Write ||
           command == Subcommand::Monitor;
}

// The placeholder wins over the folder. With the tag "T", "out/{device}.pls" becomes "out/T.pls",
// and the folder "out" gives "out/T.pls" as well.
std::optional<std::string> outputForDevice(const std::string& output, const std::string& device,
                                           bool folder) {
    const std::string tag = deviceFileTag(device);
    if (const std::size_t at = output.find(kDevicePlaceholder); at != std::string::npos) {
        std::string named = output;
        // Moves past each inserted tag, so the search never looks inside text it has just put in.
        for (std::size_t from = 0; (from = named.find(kDevicePlaceholder, from)) != std::string::npos;
             from += tag.size()) {
            named.replace(from, kDevicePlaceholder.size(), tag);
        }
        return named;
    }
    if (folder) {
        return (std::filesystem::path(output) / (tag + ".pls")).string();
    }
    return std::nullopt;
}

int runOnEachDevice(const Invocation& invocation, Console& console, CommandRunner run) {
    const std::vector<std::string>& devices = invocation.connection.devices;
    std::vector<Invocation> sessions(devices.size(), invocation);
    const bool folder = invocation.output && namesFolder(*invocation.output);
    for (std::size_t i = 0; i < devices.size(); ++i) {
        sessions[i].connection.device = devices[i];
        sessions[i].connection.devices = {devices[i]};
        if (!invocation.output) {
            continue;
        }
        const std::optional<std::string> output = outputForDevice(*invocation.output, devices[i], folder);
        if (!output) {
            return usageError(console, std::string(text(TextId::CliOutputPerDevice)));
        }
        // Two writers never share a name.
        for (std::size_t j = 0; j < i; ++j) {
            if (sessions[j].output == output) {
                return usageError(console, fillTexts(TextId::CliSameOutput, {devices[j], devices[i]}));
            }
        }
        sessions[i].output = output;
    }

    // Each thread writes only its own element, so no lock is needed; the vector is not resized
    // while they run.
    std::vector<int> statuses(devices.size(), kExitFailed);
    {
        // The jthreads join when this block closes, which must come before statuses is read.
        std::vector<std::jthread> threads;
        threads.reserve(devices.size());
        for (std::size_t i = 0; i < devices.size(); ++i) {
            threads.emplace_back([&, i] {
                const std::string label = devices[i] + ": ";
                Console own(console, label);
                const OutputLabel outputLabel(label);
                statuses[i] = run(sessions[i], own);
            });
        }
    }  // every session has ended here

    for (std::size_t i = 0; i < devices.size(); ++i) {
        if (statuses[i] != kExitDone) {
            console.printLine(fillText(TextId::CliDeviceFailed, devices[i]));
        } else if (sessions[i].output && invocation.command == Subcommand::Read) {
            console.printLine(fillTexts(TextId::CliDeviceSaved, {devices[i], *sessions[i].output}));
        } else {
            console.printLine(fillText(TextId::CliDeviceDone, devices[i]));
        }
    }
    // Needs at least one device, as an empty list has no greatest status.
    return *std::max_element(statuses.begin(), statuses.end());
}

}  // namespace axiora::cli
