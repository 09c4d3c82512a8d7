// axiora-cli hands the print command over to axiora-cli-print beside it: the pages are drawn with
// Qt's GUI libraries, which no other command needs, and loading them would cost every run of the tool
// some 10 ms of its start. The printing program gets the same arguments; its output and exit status
// are passed on.
#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "subcommands.h"

namespace axiora::cli {

int runPrintProgram(int argc, char** argv, const Invocation&, Console& console) {
    QCoreApplication application(argc, argv);
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/axiora-cli-print");
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    const int status = QProcess::execute(program, arguments);
    if (status < 0) {  // it did not start, or it crashed
        console.printLine(fillText(TextId::CliPrintProgramMissing, program.toStdString()));
        return kExitFailed;
    }
    return status;
}

}  // namespace axiora::cli
