// print IN.pls -o OUT.pdf [ITEM...] [--x-steps A-B] [--y-steps A-B]: the printed pages of the items,
// drawn by the print job as on a printer, into a PDF file. The file appears only once the job has
// ended; a job that fails leaves none, and an output that may not be written is refused at once.
// For the standard output the PDF is made in a private temporary folder and then passed on whole.

#include <QFile>
#include <QTemporaryDir>
#include <filesystem>

#include "data/document_file.h"
#include "data/file_input.h"
#include "files.h"
#include "pages/qt/paged_print_device.h"
#include "printing/print_job.h"
#include "subcommands.h"

namespace axiora::cli {
namespace {

// More than the pages of every item with every step take.
constexpr std::size_t kLargestPdf = 64 * 1024 * 1024;

// "Now printing !" has nothing to show and nothing to cancel here.
class QuietPrintingWindow final : public PrintingWindow {
  public:
    void open() override {}
    void processPendingEvents() override {}
    void close() override {}
};

std::uint8_t printFlag(TransferItem item) {
    switch (item) {
        case TransferItem::XParameters:
            return kPrintXParameters;
        case TransferItem::YParameters:
            return kPrintYParameters;
        case TransferItem::XPositions:
            return kPrintXPositions;
        case TransferItem::YPositions:
            return kPrintYPositions;
        case TransferItem::Speeds:
            break;
    }
    return kPrintSpeeds;
}

}  // namespace

int runPrint(const Invocation& invocation, Console& console) {
    ConsoleMessages messages(console);
    const std::string& input = invocation.operands.front();
    DocumentState document;
    AxisDataSet data = makeDefaultDataSet();
    if (namesStandardInput(input)) {
        if (!loadDocument(input, data, messages)) {  // a document without a file: "No title"
            return kExitFailed;
        }
    } else {
        FileFailure why;
        const FileResult loaded = openDocumentFile(document, data, input, &why);
        if (loaded != FileResult::Done) {
            showDocumentProblem(messages, input, loaded, why);
            return kExitFailed;
        }
    }

    PrintSelection selection;
    for (const TransferItem item : chosenItems(invocation.items)) {
        selection.items = static_cast<std::uint8_t>(selection.items | printFlag(item));
    }
    selection.xFrom = static_cast<std::uint16_t>(invocation.xSteps.from);
    selection.xTo = static_cast<std::uint16_t>(invocation.xSteps.to);
    selection.yFrom = static_cast<std::uint16_t>(invocation.ySteps.from);
    selection.yTo = static_cast<std::uint16_t>(invocation.ySteps.to);

    const bool toStandardOutput = namesStandardOutput(*invocation.output);
    const QTemporaryDir scratch;
    const std::filesystem::path file =
        toStandardOutput ? std::filesystem::path(
                               QFile::encodeName(scratch.filePath(QStringLiteral("pages.pdf"))).toStdString())
                         : std::filesystem::path(*invocation.output);
    PdfPrintDevice device(file, defaultPdfPageLayout());
    QuietPrintingWindow window;
    PrintJob job(device, window);
    if (job.run(selection, data, printFileNameText(document)) != PrintJobResult::Ended) {
        FileFailure why = device.fileFailure();
        why.file = *invocation.output;
        showWriteProblem(messages, *invocation.output, why);
        return kExitFailed;
    }
    if (toStandardOutput) {
        std::string bytes;
        std::uintmax_t size = 0;
        FileFailure why;
        if (readFileStart(file, kLargestPdf, bytes, size, why) != FileResult::Done || size > kLargestPdf) {
            showWriteProblem(messages, *invocation.output, why);
            return kExitFailed;
        }
        return writeTextFile(*invocation.output, bytes, messages) ? kExitDone : kExitFailed;
    }
    return kExitDone;
}

}  // namespace axiora::cli
