// axiora-cli-print draws the pages itself, with the fonts of a GUI application, though no window is
// ever shown.
#include <QGuiApplication>
#include <QtGlobal>

#include "subcommands.h"

namespace axiora::cli {

int runPrintProgram(int argc, char** argv, const Invocation& invocation, Console& console) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    return runPrint(invocation, console);
}

}  // namespace axiora::cli
