// The main window: menu, accelerators, toolbar, the command panel docked at the left edge, the
// client area split into the X and Y monitor panes, and the status bar. It owns the serial link
// that monitoring and the operation commands use, routes every command to its handler, enables the
// commands by the enable rules, and keeps its placements and the COM port number in the profile.
// main_frame.cpp builds the window and keeps its placements; main_frame_routing.cpp ties the menu,
// accelerator, toolbar and panel commands to their handlers and runs the sequences on the line;
// main_frame_handlers.cpp holds the menu commands themselves.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/enable_rules.h"
#include "interfaces/clock.h"
#include "interfaces/command_panel.h"
#include "interfaces/serial_port.h"
#include "interfaces/user_messages.h"
#include "records/shared_records.h"
#include "serial/serial_link.h"
#include "transfer/transfer_items.h"

class QAction;
class QSplitter;
class QToolBar;

namespace axiora {

class AxisMonitor;
class CAxisMonitorView;
class CMotaraDoc;
class CPosDataDlg;
class CPrintCommand;
class CSpeedDataDlg;
class CTrendWnd;
class TrendRecorder;
class TrendRecording;
class TrendRing;
class CommLog;
class CCommLogWnd;
class PortSearchSource;
class CommandPanelWidget;
class FileChooser;
class CPX_MON;
class CPY_MON;
class QtMonitorTimer;
class RecentFilesMenu;
class StatusPanes;

// What the window works on: the program's shared records, where serial ports come from, the clock
// of the links, and optionally where messages go (null: message boxes), which file dialogs the
// document uses (null: the standard ones), the communication log its log window shows (null:
// none) and where Find Module of the Comm Port dialog looks (null: the serial ports of the system).
struct FrameEnvironment {
    SharedRecords& records;
    SerialPortFactory& ports;
    Clock& clock;
    UserMessages* messages = nullptr;
    FileChooser* files = nullptr;
    CommLog* commLog = nullptr;
    PortSearchSource* portSearch = nullptr;
    // The exchanges run on the line's own thread (the program); otherwise at once on the window's
    // thread (tests on the virtual clock).
    bool lineThread = false;
    // Where the trend's times of day start from (empty: the system's calendar); a test that draws
    // the trend for a picture gives a fixed one.
    std::function<std::int64_t()> calendar = {};
};

class LineDesk;
class PostedMessages;
class PanelStateView;
class PostedPanelState;
class PostedMonitorView;
class PostedMonitorTimer;
class PostedReadingListener;

class CMainFrame : public QMainWindow {
    Q_OBJECT

  public:
    explicit CMainFrame(FrameEnvironment environment, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Shows the window as the profile left it: maximised, or in its normal place.
    void showAsPlaced();

    // The action of a menu, accelerator or toolbar command; null for an id the window lacks.
    QAction* commandAction(Command command) const;

    SharedRecords& records() { return records_; }
    UserMessages& messages() { return *messages_; }
    LinkEnvironment linkEnvironment() { return {ports_, clock_, *messages_}; }
    CSerialLink& link() { return *link_; }
    CommandPanelWidget& commandPanel() { return *panel_; }
    StatusPanes& statusPanes() { return *statusPanes_; }
    CPX_MON& xView() { return *xView_; }
    CPY_MON& yView() { return *yView_; }
    QSplitter& splitter() { return *splitter_; }
    QToolBar& toolBar() { return *toolBar_; }
    RecentFilesMenu& recentFiles() { return *recentFiles_; }
    AxisMonitor& axisMonitor() { return *axisMonitor_; }
    CMotaraDoc& document() { return *document_; }
    CPosDataDlg& positionEditor() { return *positionEditor_; }
    CSpeedDataDlg& speedEditor() { return *speedEditor_; }
    QtMonitorTimer& monitorTimer() { return *monitorTimer_; }
    // The line's owner as the window reaches it, and the boxes the sequences on it show.
    LineDesk& line() { return *line_; }
    UserMessages& lineMessages();
    // The samples of every monitoring reading, and the window that draws them (null until opened).
    const TrendRing& trendRing() const { return *trendRing_; }
    TrendRecording& trendRecording() { return *trendRecording_; }
    CTrendWnd* trendWindow() const { return trendWindow_; }
    // The command "Print(&P)...", which keeps the printer choice of the run.
    CPrintCommand& printCommand() { return *printCommand_; }
    // The communication log window, once "Communication Log" has shown it (else null).
    CCommLogWnd* commLogWindow() const { return commLogWindow_; }

    // The command id of the Data Set editor that is open, or kNoEditorOpen. The modeless editors set
    // it back when they close.
    std::int32_t openEditor() const { return openEditor_; }
    void setOpenEditor(std::int32_t command);

    // The title of the document; the window shows it before the program's title.
    QString documentTitle() const { return documentTitle_; }
    void setDocumentTitle(const QString& title);

    // Before the data set or the grid editors' contents are replaced or dropped (Open, a named or
    // dropped file, closing the program): settles the unstored edits of each shown grid editor, then
    // the unsaved changes of the document. False when the user chose to stay; nothing has changed then.
    bool maySetAsideWork();

  public slots:
    // Evaluates the enable rules anew; called whenever one of their inputs may have changed.
    void refreshCommandStates();
    // The title's modified mark follows the document.
    void refreshModifiedMark();
    // A file named on the command line, opened from the shell or dropped on the window.
    void requestDocumentOpen(const QString& path);
    // The same for a name in the system's own encoding (a command-line argument need not be text).
    void requestDocumentOpen(const std::filesystem::path& path);

  signals:
    void documentOpenRequested(const QString& path);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private slots:
    // Menu, accelerator and toolbar commands.
    void onFileOpen();
    void onFileSave();
    void onFileSaveAs();
    void onFilePrint();
    void onCommPort();
    void onViewCommLog();
    void onCommItem();
    void onOnlineModelSet();
    void onOfflineModelSet();
    void onXAxisParameter();
    void onYAxisParameter();
    void onXAxisPositionData();
    void onYAxisPositionData();
    void onSpeedData();
    void onCompareWithModule();
    void onViewTrend();
    void onAppAbout();
    void onStopAxes();
    void onOpenDocumentFile(const QString& path);
    // An item of the File menu's recent files.
    void onOpenRecentFile(const QString& path);

    // The "Mon Axis" and "CMD Axis" controls and the monitor timer.
    void onMonitorButton();
    void onAxisCheckClicked(Axis axis, bool checked);
    void onCommandAxisClicked(Axis axis, bool checked);
    void onMonitorTick(int timerId);

  private:
    void buildCommandPanel();
    void buildClientArea();
    void buildActions();
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    void setInitialPanelState();
    void routePanelCommand(PanelControl control);
    // Runs a sequence of monitoring or a command on the line; the command panel takes no click
    // meanwhile (a tick leaves it alone), and the enable rules see the records as the sequence left them.
    void runOnLine(std::function<void()> sequence, bool holdPanel);
    void afterLineSequence(const EnableInputs& seen, bool heldPanel);
    void focusNeighbourPane();
    void updateWindowTitle();
    void noteNormalGeometry();
    void buildGridEditors();
    void refillOpenGridEditors();
    // After a batch read or a reset: the shown grid editors whose table changed show the new values.
    void refillGridEditorsChangedSince(const AxisDataSet& before);
    // Open has loaded a file: says where it holds values outside their ranges, refills the editors.
    void onDataSetLoaded();
    TransferEnvironment transferEnvironment() { return {records_, ports_, clock_, *messages_}; }

    void restoreProfile();
    void writeProfile();
    void sizeMonitorColumns(int savedXWidth, int savedYWidth);
    void fitFormsToScreen();

    SharedRecords& records_;
    SerialPortFactory& ports_;
    Clock& clock_;
    std::unique_ptr<UserMessages> ownMessages_;
    UserMessages* messages_;
    LineDesk* line_;
    std::unique_ptr<PostedMessages> lineMessages_;
    std::unique_ptr<CSerialLink> link_;
    CommLog* commLog_;                      // null: the program keeps no log
    CCommLogWnd* commLogWindow_ = nullptr;  // made when first shown
    std::unique_ptr<PortSearchSource> ownPortSearch_;
    PortSearchSource* portSearch_;

    CommandPanelWidget* panel_ = nullptr;
    QSplitter* splitter_ = nullptr;
    CPX_MON* xView_ = nullptr;
    CPY_MON* yView_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    RecentFilesMenu* recentFiles_ = nullptr;
    std::unique_ptr<StatusPanes> statusPanes_;
    QtMonitorTimer* monitorTimer_ = nullptr;
    // The panel states of monitoring and the model selections, shown on the panel and the status bar;
    // and what monitoring and the commands write, carried to the widgets from the line's thread.
    std::unique_ptr<PanelStateView> panelView_;
    std::unique_ptr<PostedPanelState> linePanel_;
    std::unique_ptr<PostedMonitorView> lineXView_;
    std::unique_ptr<PostedMonitorView> lineYView_;
    std::unique_ptr<PostedMonitorTimer> lineTimer_;
    std::unique_ptr<PostedReadingListener> lineTrend_;
    std::unique_ptr<AxisMonitor> axisMonitor_;
    // The enable rules' view of the records, as the last sequence on the line left them.
    EnableInputs lineInputs_;
    int panelHolds_ = 0;  // command and monitoring sequences asked and not yet ended
    CMotaraDoc* document_ = nullptr;
    CPosDataDlg* positionEditor_ = nullptr;
    CSpeedDataDlg* speedEditor_ = nullptr;
    std::unique_ptr<CPrintCommand> printCommand_;
    std::unique_ptr<TrendRing> trendRing_;
    std::unique_ptr<TrendRecording> trendRecording_;  // before the recorder, which hands it the samples
    std::unique_ptr<TrendRecorder> trendRecorder_;
    CTrendWnd* trendWindow_ = nullptr;

    QHash<int, QAction*> actions_;  // by command id
    std::int32_t openEditor_ = kNoEditorOpen;
    QString documentTitle_;
    bool showMaximized_ = false;
    QRect normalRect_;  // the window's place when it is neither maximised nor minimised
};

}  // namespace axiora
