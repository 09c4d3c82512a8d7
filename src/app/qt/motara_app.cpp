/*
 * Sets up the application object and the main window it owns. InitInstance wraps the given port
 * factory so that the recorder observes the ports, then hands the window references to the
 * records, ports and clock held here. The recorder feeds the communication log and, once traceTo
 * is called, a trace.
 */
#include "app/qt/motara_app.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#include "app/qt/main_frame.h"
#include "app/qt/shell_registration.h"
#include "line/qt/posted_interfaces.h"
#include "module/command_words.h"
#include "platform/qt/port_search_source.h"
#include "resources/qt/qt_text.h"

namespace axiora {

CMotaraApp::CMotaraApp(int& argc, char** argv) : QApplication(argc, argv), recorder_(clock_.tickMs()) {
    setProfileNames();
    commLogOnWindow_ = std::make_unique<PostedLogSink>(*this, commLog_);
    recorder_.addSink(*commLogOnWindow_);
    recorder_.setCommandNamer(commandNamesOfCode);
}

void CMotaraApp::traceTo(std::ostream& out) {
    // The old writer leaves the recorder before the assignment below destroys it, so the recorder
    // keeps no dangling sink.
    if (trace_ != nullptr) {
        recorder_.removeSink(*trace_);
    }
    trace_ = std::make_unique<TraceWriter>(out);
    recorder_.addSink(*trace_);
}

CMotaraApp::~CMotaraApp() {
    // The window goes first, while the records, ports and clock it refers to still exist.
    frame_.reset();
}

void CMotaraApp::setProfileNames() {
    QCoreApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
    QCoreApplication::setApplicationName(qtText(TextId::AppTitle));
    QGuiApplication::setDesktopFileName(QStringLiteral("axiora"));
}

bool CMotaraApp::InitInstance(std::unique_ptr<SerialPortFactory> ports,
                              const std::filesystem::path& documentPath) {
    if (ports == nullptr) {
        return false;
    }
    ports_ = std::move(ports);
    registerDocumentTypeWithShell();
    observedPorts_ = std::make_unique<ObservedPortFactory>(*ports_, recorder_);
    FrameEnvironment environment{records_, *observedPorts_, clock_};
    environment.commLog = &commLog_;
    // Every exchange runs on the line's own thread; the window never waits for it.
    environment.lineThread = true;
    if (searchGivenPorts_) {
        portSearch_ =
            std::make_unique<SingleLineSearch>(*observedPorts_, qtText(TextId::SearchSimulatedLine));
        environment.portSearch = portSearch_.get();
    }
    frame_ = std::make_unique<CMainFrame>(environment);
    if (!documentPath.empty()) {
        frame_->requestDocumentOpen(documentPath);
    }
    frame_->showAsPlaced();
    return true;
}

// Polls every 10 ms until the window is exposed, then exits with 0. With limitMs 5000, a tick at
// 5000 still waits; the first later one exits with 1.
void CMotaraApp::quitWhenShown(int limitMs) {
    auto* poll = new QTimer(this);
    auto* since = new QElapsedTimer;
    since->start();
    connect(poll, &QTimer::timeout, this, [this, poll, since, limitMs] {
        // The handle is null until the native window has been created, which counts as not yet
        // shown.
        const QWindow* window = frame_ != nullptr ? frame_->windowHandle() : nullptr;
        if (window != nullptr && window->isExposed()) {
            // Stopped before the timer it reads is deleted, so no later tick can use it.
            poll->stop();
            delete since;
            std::fputs("axiora: the main window is shown\n", stdout);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        } else if (since->elapsed() > limitMs) {
            poll->stop();
            delete since;
            std::fputs("axiora: the main window was not shown\n", stderr);
            QCoreApplication::exit(1);
        }
    });
    poll->start(10);
}

}  // namespace axiora
