// The search for the module in the Comm Port dialog: the serial ports of the system with what it
// knows of each, "Find Module", which tries the detection on each port on both access paths with a
// progress dialog and Cancel, what each port answered, and "Use", which hands the port and path of
// the chosen answer to the dialog.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "module/module_search.h"
#include "platform/qt/system_ports.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace axiora {

class LineDesk;

// What the search works on: the ports to list and try, the ports a try opens on them, the clock of
// its links, and where to list the ports anew when "Find Module" is pressed (the devices typed into
// the dialog meanwhile are tried too); without it the first list stays.
struct ModuleSearchSite {
    QList<SystemPort> ports;
    DevicePorts& devicePorts;
    Clock& clock;
    // The window's line, on which the tries go (null: at once on the window's thread).
    LineDesk* line = nullptr;
    std::function<QList<SystemPort>()> relist = {};
};

class CModuleSearchPanel : public QWidget {
    Q_OBJECT

  public:
    explicit CModuleSearchPanel(ModuleSearchSite site, QWidget* parent = nullptr);
    ~CModuleSearchPanel() override;

    // "Find Module": tries every listed port; the answers are offered once it ends.
    void findModule();
    const SearchResult& lastSearch() const { return search_; }

  signals:
    // "Use" on an answer: the port and path that answered.
    void moduleChosen(const QString& device, AccessPath path);

  private:
    void listPorts(const QList<SystemPort>& ports);
    void showResults();
    void useChosen();

    ModuleSearchSite site_;
    SearchResult search_;
    std::unique_ptr<LineDesk> ownLine_;  // when the site has no window's line
    bool searching_ = false;
    std::vector<ProbeResult> answers_;
    QTreeWidget* ports_ = nullptr;
    QPushButton* find_ = nullptr;
    QListWidget* answerList_ = nullptr;
    QPushButton* use_ = nullptr;
    QLabel* status_ = nullptr;
};

}  // namespace axiora
