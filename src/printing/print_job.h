// The print job: what the user chose to print, and the run that prints it. The job starts the
// document, prints the chosen items one after the other (each on a page it starts and ends), and
// ends the document, or aborts it once the user pressed Cancel in "Now printing !". The printer and
// the printing window are behind interfaces; the windows provide the real ones.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "data/axis_data_set.h"
#include "interfaces/print_canvas.h"
#include "printing/page_layouts.h"

namespace axiora {

// Print item flags of the selection.
inline constexpr std::uint8_t kPrintXParameters = 0x01;
inline constexpr std::uint8_t kPrintYParameters = 0x02;
inline constexpr std::uint8_t kPrintXPositions = 0x04;
inline constexpr std::uint8_t kPrintYPositions = 0x08;
inline constexpr std::uint8_t kPrintSpeeds = 0x10;

// Unit flags (kept with the selection; no page depends on them).
inline constexpr std::uint8_t kUnitPulse = 0x01;
inline constexpr std::uint8_t kUnitMm = 0x02;
inline constexpr std::uint8_t kUnitInch = 0x04;
inline constexpr std::uint8_t kUnitDegree = 0x08;

// The result of the print selection dialog.
struct PrintSelection {
    std::uint8_t items = 0;
    std::uint16_t xFrom = 0;
    std::uint16_t xTo = 15;
    std::uint16_t yFrom = 0;
    std::uint16_t yTo = 15;
    std::uint8_t xUnits = 0;
    std::uint8_t yUnits = 0;
    bool operator==(const PrintSelection&) const = default;
};

// The items in print order with their flags.
struct PrintItemFlag {
    PrintItem item;
    std::uint8_t flag;
};
inline constexpr std::array<PrintItemFlag, 5> kPrintOrder{{
    {PrintItem::XParameters, kPrintXParameters},
    {PrintItem::YParameters, kPrintYParameters},
    {PrintItem::XPositions, kPrintXPositions},
    {PrintItem::YPositions, kPrintYPositions},
    {PrintItem::Speeds, kPrintSpeeds},
}};

// Draws one item from the page the caller has started (the position item may add pages).
void printItem(PrintCanvas& canvas, const PageSetting& setting, PrintItem item,
               const PrintSelection& selection, const AxisDataSet& data);

// The printer as the job sees it: a document of pages drawn on its canvas.
class PrintDevice {
  public:
    virtual ~PrintDevice() = default;
    // The abort procedure: the device asks it while the pages are produced and stops printing (its
    // canvas refuses further pages) once it answers false.
    virtual void setAbortProcedure(std::function<bool()> procedure) = 0;
    // false when the document cannot be started (no usable printer, no writable file).
    virtual bool startDocument(const std::string& documentName) = 0;
    // Sends the pages to the printer; false when that failed (the output file could not be written).
    virtual bool endDocument() = 0;
    // Drops whatever the document holds: nothing of it is printed.
    virtual void abortDocument() = 0;
    virtual PrintCanvas& canvas() = 0;
};

// "Now printing !", as the job sees it.
class PrintingWindow {
  public:
    virtual ~PrintingWindow() = default;
    // Creates and shows the window and lets it paint.
    virtual void open() = 0;
    // Handles the events that are waiting, without waiting for more (Cancel among them).
    virtual void processPendingEvents() = 0;
    virtual void close() = 0;
};

enum class PrintJobResult {
    NotStarted,  // the document could not be started: nothing printed, nothing shown
    Ended,       // every chosen item went to the printer
    Aborted,     // the user pressed Cancel: the document was aborted
    Failed,      // the pages could not be handed to the printer or written to the file
};

class PrintJob {
  public:
    PrintJob(PrintDevice& device, PrintingWindow& window);

    // Prints the chosen items of `data` with `fileName` as the document name and the "File Name".
    PrintJobResult run(const PrintSelection& selection, const AxisDataSet& data, const std::string& fileName);

    // The Cancel button of "Now printing !": sets the abort flag.
    void cancel() { abortFlag_ = true; }
    bool abortFlag() const { return abortFlag_; }

  private:
    // The abort procedure: handles waiting events while the flag is clear; false once it is set.
    bool continuePrinting();
    PrintJobResult printDocument(const PrintSelection& selection, const AxisDataSet& data,
                                 const std::string& fileName);

    PrintDevice& device_;
    PrintingWindow& window_;
    bool abortFlag_ = false;
};

}  // namespace axiora
