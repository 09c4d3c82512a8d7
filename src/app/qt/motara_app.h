// The application object: the program's shared records, its clock and its serial ports, the
// profile's names, the main window and the document named on the command line.
#pragma once

#include <QApplication>
#include <QString>
#include <filesystem>
#include <iosfwd>
#include <memory>

#include "interfaces/clock.h"
#include "interfaces/serial_port.h"
#include "records/shared_records.h"
#include "serial/comm_log.h"
#include "serial/trace_writer.h"
#include "serial/traffic_recorder.h"

namespace axiora {

class CMainFrame;
class PortSearchSource;

class CMotaraApp : public QApplication {
    Q_OBJECT

  public:
    // Sets the names the profile is kept under: organisation "Local AppWizard-Generated
    // Applications", application "Motara".
    CMotaraApp(int& argc, char** argv);
    ~CMotaraApp() override;

    // The clock of every link of the program.
    Clock& clock() { return clock_; }

    // Every request and reply of the program's links also goes to `out`, one line each, as it
    // happens. Called before InitInstance; `out` outlives the application.
    void traceTo(std::ostream& out);
    // The communication log: what the links did, newest last, whether its window is open or not.
    CommLog& commLog() { return commLog_; }
    // Find Module looks on the ports given to InitInstance (the simulated PLC, which every port
    // reaches) instead of the serial ports of the system. Called before InitInstance.
    void searchTheGivenPorts() { searchGivenPorts_ = true; }

    // The start-up: builds the main window on `ports` (kept until the window is gone), hands it the
    // document named on the command line (empty: none; a name in the system's own encoding, as the
    // command line gives it) and shows it, accepting dropped files. False when the window could not
    // be built; the program then ends.
    bool InitInstance(std::unique_ptr<SerialPortFactory> ports, const std::filesystem::path& documentPath);

    // For a smoke run: ends the program with status 0 once the main window is shown on the screen,
    // or with status 1 and a message when it is not shown within `limitMs`.
    void quitWhenShown(int limitMs);

    CMainFrame* mainFrame() const { return frame_.get(); }
    SharedRecords& records() { return records_; }

    static void setProfileNames();

  private:
    // In this order, so that the window (and its link) goes before the ports it holds, and the
    // ports before the log they report to.
    SharedRecords records_;
    SystemClock clock_;
    TrafficRecorder recorder_;
    CommLog commLog_;
    // The log's lines come from the line's thread; the log keeps them on the window's.
    std::unique_ptr<LogSink> commLogOnWindow_;
    std::unique_ptr<TraceWriter> trace_;
    std::unique_ptr<SerialPortFactory> ports_;
    std::unique_ptr<ObservedPortFactory> observedPorts_;
    bool searchGivenPorts_ = false;
    std::unique_ptr<PortSearchSource> portSearch_;
    std::unique_ptr<CMainFrame> frame_;
};

}  // namespace axiora
