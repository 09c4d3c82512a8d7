/*
 * Takes a print selection through to a result. run() opens the window, lends the device a callback
 * and hands over to printDocument(), which walks kPrintOrder and has printItem() draw each chosen
 * item on the canvas. The callback, continuePrinting(), lets window events through, so a Cancel
 * can set abortFlag_ in the middle of the run.
 */
#include "printing/print_job.h"

namespace axiora {

void printItem(PrintCanvas& canvas, const PageSetting& setting, PrintItem item,
               const PrintSelection& selection, const AxisDataSet& data) {
    switch (item) {
        case PrintItem::XParameters:
            printParameterPage(canvas, setting, Axis::X, data.params(Axis::X));
            break;
        case PrintItem::YParameters:
            printParameterPage(canvas, setting, Axis::Y, data.params(Axis::Y));
            break;
        case PrintItem::XPositions:
            printPositionPages(canvas, setting, Axis::X, data.steps(Axis::X), selection.xFrom, selection.xTo);
            break;
        case PrintItem::YPositions:
            printPositionPages(canvas, setting, Axis::Y, data.steps(Axis::Y), selection.yFrom, selection.yTo);
            break;
        case PrintItem::Speeds:
            printSpeedPage(canvas, setting, data.speeds);
            break;
    }
}

PrintJob::PrintJob(PrintDevice& device, PrintingWindow& window) : device_(device), window_(window) {}

bool PrintJob::continuePrinting() {
    // Read again after the events, because handling them can call cancel().
    if (!abortFlag_) {
        window_.processPendingEvents();
    }
    return !abortFlag_;
}

PrintJobResult PrintJob::run(const PrintSelection& selection, const AxisDataSet& data,
                             const std::string& fileName) {
    // Clears a Cancel left from an earlier run, so the same job can run again.
    abortFlag_ = false;
    window_.open();
    device_.setAbortProcedure([this] { return continuePrinting(); });
    const PrintJobResult result = printDocument(selection, data, fileName);
    device_.setAbortProcedure({});
    window_.close();
    return result;
}

PrintJobResult PrintJob::printDocument(const PrintSelection& selection, const AxisDataSet& data,
                                       const std::string& fileName) {
    if (!device_.startDocument(fileName)) {
        return PrintJobResult::NotStarted;
    }
    PrintCanvas& canvas = device_.canvas();
    const PageSetting setting{fileName};
    for (const PrintItemFlag& entry : kPrintOrder) {
        // The flag is read for every item, so a Cancel skips the rest. With items 0x05 the X
        // parameters print first, then the X positions.
        if ((selection.items & entry.flag) == 0 || abortFlag_) {
            continue;
        }
        if (canvas.startPage()) {
            printItem(canvas, setting, entry.item, selection, data);
        }
        canvas.endPage();
    }
    // Tested before endDocument(), the call that sends the pages out.
    if (abortFlag_) {
        device_.abortDocument();
        return PrintJobResult::Aborted;
    }
    return device_.endDocument() ? PrintJobResult::Ended : PrintJobResult::Failed;
}

}  // namespace axiora
