// The application object: the program's shared records, its clock and its serial ports, the
// profile's names, the main window and the document named on the command line.
#pragma once

#include <QApplication>
#include <QString>
#include <filesystem>
#include <memory>

#include "interfaces/clock.h"
#include "interfaces/serial_port.h"
#include "records/shared_records.h"
#include "serial/qt/pumping_clock.h"

namespace axiora {

class CMainFrame;

class CMotaraApp : public QApplication {
    Q_OBJECT

  public:
    // Sets the names the profile is kept under: organisation "Local AppWizard-Generated
    // Applications", application "Motara".
    CMotaraApp(int& argc, char** argv);
    ~CMotaraApp() override;

    // The clock of every link of the program: its sleeps keep the window alive (EventPump).
    Clock& clock() { return clock_; }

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
    // In this order, so that the window (and its link) goes before the ports it holds.
    SharedRecords records_;
    SystemClock systemClock_;
    PumpingClock clock_{systemClock_};
    std::unique_ptr<SerialPortFactory> ports_;
    std::unique_ptr<CMainFrame> frame_;
};

}  // namespace axiora
