// axiora-sim: a simulated PLC with its positioning module on a pseudo-terminal. The first line of
// standard output is the terminal's device path; point any serial program at it. It serves until it
// is ended (Ctrl+C, SIGTERM, or "quit" on standard input).
#include <iostream>

#include "app/program_version.h"
#include "platform/stop_request.h"
#include "pty_server.h"
#include "resources/strings.h"
#include "sim/sim_options.h"

int main(int argc, char** argv) {
    using namespace axiora;
    const sim::SimOptionsResult options = sim::parseSimOptions(argc, argv);
    if (!options.ok) {
        std::cerr << options.error << std::endl;
        return 2;
    }
    if (options.version) {
        std::cout << versionLine("axiora-sim") << std::endl;
        return 0;
    }
    if (options.help) {
        std::cout << text(TextId::SimUsage) << "\n\n"
                  << sim::simOptionsHelp() << "\n\n"
                  << text(TextId::SimConsoleHelp) << "\n\n"
                  << text(TextId::SimExitStatus) << std::endl;
        return 0;
    }
    const StopRequest stop;
    sim::PtyServer server(options.config);
    std::string error;
    if (!server.open(error)) {
        std::cerr << fillText(TextId::SimPtyFailed, error) << std::endl;
        return 1;
    }
    std::cout << server.devicePath() << std::endl;
    return server.run(StopRequest::flag(), true);
}
