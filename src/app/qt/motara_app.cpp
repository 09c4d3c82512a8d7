#include "app/qt/motara_app.h"

#include "app/qt/main_frame.h"
#include "resources/qt/qt_text.h"

namespace axiora {

CMotaraApp::CMotaraApp(int& argc, char** argv) : QApplication(argc, argv) {
    setProfileNames();
}

CMotaraApp::~CMotaraApp() {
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
    frame_ = std::make_unique<CMainFrame>(FrameEnvironment{records_, *ports_, clock_});
    if (!documentPath.empty()) {
        frame_->requestDocumentOpen(documentPath);
    }
    frame_->showAsPlaced();
    return true;
}

}  // namespace axiora
