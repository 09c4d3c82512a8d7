// Every window shows its texts whole and can be worked on the screen it opens on: the main window at
// its first start, with both monitor forms (every error explanation, the widest values) and the
// command panel; the parameter editor; the position and speed grids, filled with the widest valid
// values; the print selection and the offline module selection. Each is checked in the system's
// face and in a face a quarter wider, for texts cut short (labels, check boxes, radio buttons,
// push buttons, grid cells and headers) and for controls that lie outside the window or cannot be
// scrolled into it.
//
// Every dialog and window that a command of the main window opens is checked the same way, as the
// command opens it.
//
// The program runs it twice on a 1366 x 768 screen: at scale 1, where the main window must show both
// monitor forms and the panel whole, and at QT_SCALE_FACTOR=2 (683 x 384 to the windows), where every
// control must still be reachable.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "app/qt/command_panel_widget.h"
#include "app/qt/main_frame.h"
#include "editors/qt/grid_control.h"
#include "editors/qt/param_dialog.h"
#include "editors/qt/pos_data_dialog.h"
#include "editors/qt/speed_data_dialog.h"
#include "module/qt/offline_model_dialog.h"
#include "monitor/error_texts.h"
#include "monitor/qt/axis_monitor_view.h"
#include "monitor/qt/trend_window.h"
#include "printing/qt/print_select_dialog.h"
#include "serial/comm_log.h"
#include "serial/qt/comm_log_model.h"
#include "serial/qt/comm_log_window.h"
#include "support/message_recorder.h"
#include "support/scripted_port.h"
#include "support/ui_recorders.h"
#include "support/virtual_clock.h"

namespace axiora {
namespace {

bool scaledTwice() {
    return qEnvironmentVariable("QT_SCALE_FACTOR") == QStringLiteral("2");
}

QString where(const QWidget* widget) {
    QString path;
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        const QString name =
            w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
        path = path.isEmpty() ? name : name + QLatin1Char('/') + path;
    }
    return path;
}

// The room a button's style gives its caption.
int captionRoom(const QAbstractButton* button, QStyle::SubElement element) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = button->rect();
    option.text = button->text();
    return button->style()->subElementRect(element, &option, button).width();
}

// A text that does not show whole in its control, described; empty when it does.
QString cutText(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->text().isEmpty()) {
            return {};
        }
        if (label->wordWrap()) {
            if (label->heightForWidth(label->width()) > label->height()) {
                return QStringLiteral("needs %1 px down, has %2")
                    .arg(label->heightForWidth(label->width()))
                    .arg(label->height());
            }
            return {};
        }
        const int needed = label->fontMetrics().size(0, label->text()).width() + 2 * label->margin();
        if (needed > label->contentsRect().width()) {
            return QStringLiteral("needs %1 px, has %2").arg(needed).arg(label->contentsRect().width());
        }
        return {};
    }
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    if (button == nullptr || button->text().isEmpty()) {
        return {};
    }
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(widget) != nullptr) {
        element = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<const QRadioButton*>(widget) != nullptr) {
        element = QStyle::SE_RadioButtonContents;
    } else if (qobject_cast<const QPushButton*>(widget) == nullptr) {
        return {};  // tool buttons show icons
    }
    const int needed =
        button->fontMetrics().horizontalAdvance(QString(button->text()).remove(QLatin1Char('&')));
    const int room = captionRoom(button, element);
    return needed > room ? QStringLiteral("needs %1 px, has %2").arg(needed).arg(room) : QString();
}

bool isControl(const QWidget* widget) {
    return qobject_cast<const QAbstractButton*>(widget) != nullptr ||
           qobject_cast<const QLabel*>(widget) != nullptr ||
           qobject_cast<const QLineEdit*>(widget) != nullptr ||
           qobject_cast<const QProgressBar*>(widget) != nullptr ||
           qobject_cast<const QAbstractItemView*>(widget) != nullptr;
}

// Whether the control can be brought inside the window: it lies in it, or in a scroll area that lies
// in it and scrolls to show the control whole.
QString unreachable(QWidget* window, QWidget* control) {
    QRect inWindow(control->mapTo(window, QPoint(0, 0)), control->size());
    for (QWidget* up = control->parentWidget(); up != nullptr && up != window; up = up->parentWidget()) {
        auto* scroll = qobject_cast<QScrollArea*>(up);
        if (scroll == nullptr || scroll->widget() == nullptr || !scroll->widget()->isAncestorOf(control)) {
            continue;
        }
        // The whole control, not only its text cursor as ensureWidgetVisible() would.
        const QRect inForm(control->mapTo(scroll->widget(), QPoint(0, 0)), control->size());
        scroll->ensureVisible(inForm.center().x(), inForm.center().y(), inForm.width() / 2 + 1,
                              inForm.height() / 2 + 1);
        const QRect viewport(scroll->viewport()->mapTo(window, QPoint(0, 0)), scroll->viewport()->size());
        inWindow = QRect(control->mapTo(window, QPoint(0, 0)), control->size());
        if (control->width() <= viewport.width() && control->height() <= viewport.height() &&
            !viewport.contains(inWindow)) {
            return QStringLiteral("cannot be scrolled into its pane (%1,%2 %3x%4 in %5,%6 %7x%8)")
                .arg(inWindow.x())
                .arg(inWindow.y())
                .arg(inWindow.width())
                .arg(inWindow.height())
                .arg(viewport.x())
                .arg(viewport.y())
                .arg(viewport.width())
                .arg(viewport.height());
        }
        inWindow = inWindow.intersected(viewport);
        break;
    }
    if (!window->rect().contains(inWindow)) {
        return QStringLiteral("lies at %1,%2 %3x%4 outside the window of %5x%6")
            .arg(inWindow.x())
            .arg(inWindow.y())
            .arg(inWindow.width())
            .arg(inWindow.height())
            .arg(window->width())
            .arg(window->height());
    }
    return {};
}

// Everything wrong with a shown window: off the screen, a text cut short, a control out of reach.
QStringList faultsOf(QWidget* window) {
    QStringList faults;
    const QRect screen = window->screen()->availableGeometry();
    if (!screen.contains(window->frameGeometry())) {
        faults << QStringLiteral("%1: the window (%2x%3) does not fit the screen (%4x%5)")
                      .arg(where(window))
                      .arg(window->frameGeometry().width())
                      .arg(window->frameGeometry().height())
                      .arg(screen.width())
                      .arg(screen.height());
    }
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window) || widget->isWindow() || !isControl(widget)) {
            continue;
        }
        if (const QString cut = cutText(widget); !cut.isEmpty()) {
            faults << where(widget) + QStringLiteral(" cuts its text: ") + cut;
        }
        if (const QString out = unreachable(window, widget); !out.isEmpty()) {
            faults << where(widget) + QLatin1Char(' ') + out;
        }
    }
    return faults;
}

void verifyReadable(QWidget* window) {
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QStringList faults = faultsOf(window);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 8).join(QLatin1Char('\n'))));
}

// Every cell's text and every header caption of the grid shows whole in its column. A cell's text has
// the room the item painter gives it: the cell less its grid line, less the text margin on each side;
// a text wider than that is cut short with "...".
void verifyGridCells(GridControl& grid) {
    const int textMargin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    const int gridLine = grid.showGrid() ? 1 : 0;
    const GridModel& model = grid.gridModel();
    for (int c = 0; c <= grid.colCount(); ++c) {
        const QFontMetrics headerMetrics(model.cellFont(0, c));
        const QStringList lines = model.captionOf(0, c).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& line : lines) {
            QVERIFY2(headerMetrics.horizontalAdvance(line) + 4 <= grid.colWidthOf(c), qPrintable(line));
        }
        QVERIFY2(lines.size() * headerMetrics.lineSpacing() <= grid.rowHeightOf(0) + headerMetrics.leading(),
                 qPrintable(model.captionOf(0, c)));
        for (int r = 1; r <= grid.rowCount(); ++r) {
            const QFontMetrics metrics(model.cellFont(r, c));
            const QString shown = c == 0 ? model.captionOf(r, c) : model.valueText(r, c);
            const int room = c == 0 ? grid.colWidthOf(c) - 4 : grid.colWidthOf(c) - gridLine - 2 * textMargin;
            if (metrics.elidedText(shown, Qt::ElideRight, room) != shown) {
                QFAIL(qPrintable(QStringLiteral("row %1, column %2: \"%3\" is cut to \"%4\"")
                                     .arg(r)
                                     .arg(c)
                                     .arg(shown, metrics.elidedText(shown, Qt::ElideRight, room))));
            }
            if (metrics.height() > grid.rowHeightOf(r)) {
                QFAIL(qPrintable(QStringLiteral("row %1 is lower than its font").arg(r)));
            }
        }
    }
}

// The grid window can be resized and maximised, and its grid then shows more.
void verifyGridWindowGrows(QDialog& dialog, GridControl& grid) {
    QVERIFY(dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(dialog.maximumWidth() > dialog.width());
    QVERIFY(dialog.maximumHeight() > dialog.height());
    const QSize before = grid.viewport()->size();
    dialog.showMaximized();
    QTRY_VERIFY(dialog.isMaximized());
    QTRY_VERIFY(grid.viewport()->height() > before.height());
    verifyReadable(&dialog);
    dialog.showNormal();
}

struct Rig {
    SharedRecords records;
    test::VirtualClock clock;
    test::ScriptedPortFactory ports{clock};
    test::MessageRecorder messages;
};

}  // namespace

class ReadableWindowsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(profileDir_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, profileDir_.path());
        systemFont_ = QApplication::font();
        const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        QCOMPARE(screen, scaledTwice() ? QSize(683, 384) : QSize(1366, 768));
    }

    void cleanup() {
        QApplication::setFont(systemFont_);
        for (QWidget* window : QApplication::topLevelWidgets()) {
            window->close();
        }
    }

    void mainWindowAtTheFirstStart_data() { fonts(); }
    void mainWindowAtTheFirstStart() {
        useFont();
        Rig rig;
        CMainFrame frame(FrameEnvironment{rig.records, rig.ports, rig.clock, &rig.messages});
        frame.showAsPlaced();
        // The widest values a monitor shows.
        for (CAxisMonitorView* view : {static_cast<CAxisMonitorView*>(&frame.xView()),
                                       static_cast<CAxisMonitorView*>(&frame.yView())}) {
            view->setField(MonitorField::Position, "-2147483648");
            view->setField(MonitorField::StepNo, "65535");
            view->setField(MonitorField::Speed, "65535");
            view->setField(MonitorField::MCode, "255");
            view->setField(MonitorField::ErrorCode, "255");
        }
        verifyReadable(&frame);
        if (!scaledTwice()) {
            // Room enough for the panel and both monitor forms whole, nothing to scroll.
            for (const QScrollArea* pane : {static_cast<const QScrollArea*>(&frame.xView()),
                                            static_cast<const QScrollArea*>(&frame.yView())}) {
                QVERIFY2(pane->viewport()->width() >= pane->widget()->width() &&
                             pane->viewport()->height() >= pane->widget()->height(),
                         qPrintable(where(pane)));
            }
            const auto* panel = frame.commandPanel().findChild<QScrollArea*>();
            QVERIFY(panel != nullptr);
            QVERIFY(panel->viewport()->height() >= panel->widget()->height());
        }
        // Every explanation of an error code shows whole in the message field.
        for (int index = 0; index < kErrorTextCount; ++index) {
            frame.xView().setField(MonitorField::ErrorMsg, std::string(text(errorText(index))));
            const auto* message = frame.xView().findChild<QLabel*>(QStringLiteral("1060"));
            QVERIFY2(cutText(message).isEmpty(),
                     qPrintable(QString::number(index) + QLatin1Char(' ') + cutText(message)));
        }
        frame.showMaximized();
        QTRY_VERIFY(frame.isMaximized());
        verifyReadable(&frame);
    }

    void parameterEditor_data() { fonts(); }
    void parameterEditor() {
        useFont();
        Rig rig;
        rig.records.model.moduleKind = 1;
        CAxisParamDlg dialog(Axis::X, TransferEnvironment{rig.records, rig.ports, rig.clock, rig.messages});
        dialog.show();
        verifyReadable(&dialog);
    }

    void positionGrid_data() { fonts(); }
    void positionGrid() {
        useFont();
        Rig rig;
        CPosDataDlg dialog(GridEditorEnvironment{rig.records, rig.ports, rig.clock, rig.messages, {}});
        GridControl& grid = dialog.grid();
        // The widest valid values, and every choice of each list, row by row.
        const QStringList addresses{"-16744447", "-15999999", "16744447", "-10000000"};
        const QStringList small{"255", "199", "188", "127", "999"};
        for (int r = 1; r <= grid.rowCount(); ++r) {
            for (int c = 1; c <= grid.colCount(); ++c) {
                const QStringList& choices = grid.gridModel().cell(r, c).choices;
                if (!choices.isEmpty()) {
                    QVERIFY(grid.gridModel().setCellText(r, c, choices[r % choices.size()]));
                }
            }
            QVERIFY(grid.gridModel().setCellText(r, 6, addresses[r % addresses.size()]));
            for (int c = 7; c <= 9; ++c) {
                grid.gridModel().setCellText(r, c, small[(r + c) % small.size()]);
            }
        }
        QCOMPARE(grid.gridModel().valueText(1, 6), QStringLiteral("-15999999"));
        dialog.show();
        verifyGridCells(grid);
        verifyReadable(&dialog);
        verifyGridWindowGrows(dialog, grid);
    }

    void speedGrid_data() { fonts(); }
    void speedGrid() {
        useFont();
        Rig rig;
        CSpeedDataDlg dialog(GridEditorEnvironment{rig.records, rig.ports, rig.clock, rig.messages, {}});
        GridControl& grid = dialog.grid();
        const QStringList speeds{"20000", "19999", "18888", "12345"};
        for (int r = 1; r <= grid.rowCount(); ++r) {
            for (int c = 1; c <= grid.colCount(); ++c) {
                grid.gridModel().setCellText(r, c, speeds[(r + c) % speeds.size()]);
            }
        }
        dialog.show();
        verifyGridCells(grid);
        verifyReadable(&dialog);
        verifyGridWindowGrows(dialog, grid);
    }

    void printSelection_data() { fonts(); }
    void printSelection() {
        useFont();
        ModelSelection model;
        model.moduleKind = 3;  // the analog module: every box enabled
        model.moduleTypeCode = 15;
        test::MessageRecorder messages;
        CPrintSelectDlg dialog(model, "a long file name of a commissioned machine.pls", nullptr, &messages);
        dialog.show();
        verifyReadable(&dialog);
    }

    void offlineSelection_data() { fonts(); }
    void offlineSelection() {
        useFont();
        Rig rig;
        CMainFrame frame(FrameEnvironment{rig.records, rig.ports, rig.clock, &rig.messages});
        test::PanelStateLog panel;
        COfflineModelDlg dialog(rig.records, panel, rig.messages);
        dialog.show();
        verifyReadable(&dialog);
    }

    // Each dialog and window as its command opens it, in an online selection of a two-axis module.
    void everyCommandsWindow_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("stretch");
        const std::pair<const char*, Command> commands[] = {
            {"Comm Port", Command::CommPort},
            {"Comm Item", Command::CommItem},
            {"Online Model Set", Command::OnlineModelSet},
            {"Offline Model Set", Command::OfflineModelSet},
            {"Y-Axis Parameter", Command::YAxisParameter},
            {"Print", Command::FilePrint},
            {"About", Command::AppAbout},
            {"Compare with Module", Command::CompareWithModule},
            {"Trend", Command::ViewTrend},
            {"Communication Log", Command::ViewCommLog},
        };
        for (const auto& [name, command] : commands) {
            for (const int stretch : {100, 125}) {
                QTest::addRow("%s, face at %d %%", name, stretch) << static_cast<int>(command) << stretch;
            }
        }
    }
    void everyCommandsWindow() {
        QFETCH(int, command);
        useFont();
        Rig rig;
        CommLog log;
        rig.records.model.onlineSelected = true;
        rig.records.model.moduleKind = 1;
        CMainFrame frame(FrameEnvironment{rig.records, rig.ports, rig.clock, &rig.messages, nullptr, &log});
        frame.showAsPlaced();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        frame.refreshCommandStates();
        QAction* action = frame.commandAction(static_cast<Command>(command));
        QVERIFY(action != nullptr && action->isEnabled());

        // A modal dialog is looked at while it runs, then closed; a window stays open.
        bool modal = false;
        QTimer::singleShot(0, this, [&modal] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog != nullptr) {
                modal = true;
                verifyReadable(dialog);
                dialog->close();
            }
        });
        action->trigger();
        if (!modal) {
            QWidget* window = command == static_cast<int>(Command::ViewTrend)
                                  ? static_cast<QWidget*>(frame.trendWindow())
                                  : static_cast<QWidget*>(frame.commLogWindow());
            QVERIFY2(window != nullptr, "the command opened no window");
            verifyReadable(window);
        }
        QVERIFY(rig.messages.texts().empty());
    }

    // The log's Bytes and Text columns widen to the longest frame that came, however long, while
    // it is shown or before it was opened.
    void commLogShowsWholeFrames_data() { fonts(); }
    void commLogShowsWholeFrames() {
        useFont();
        CommLog log;
        test::MessageRecorder messages;
        const auto frameOf = [](std::size_t size, char first) {
            LogLine line;
            line.direction = LogDirection::Request;
            line.path = FramePath::ViaCpu;
            line.kind = TrafficKind::Transfer;
            for (std::size_t i = 0; i < size; ++i) {
                line.bytes.push_back(
                    static_cast<std::uint8_t>(i == 0 ? 0x02 : first + static_cast<char>(i % 26)));
            }
            line.meaning = "position data X, write block 12 of 47";
            return line;
        };
        log.addLine(frameOf(40, 'A'));
        CCommLogWnd window(log, messages);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        log.addLine(frameOf(6, 'a'));
        log.addLine(frameOf(90, 'W'));  // a long block request, later
        window.refresh();
        verifyReadable(&window);
        QTableView& table = window.table();
        for (int row = 0; row < table.model()->rowCount(); ++row) {
            for (const int column : {int(CommLogModel::Bytes), int(CommLogModel::Text)}) {
                const QString shown = table.model()->index(row, column).data().toString();
                QVERIFY2(table.fontMetrics().horizontalAdvance(shown) + 6 <= table.columnWidth(column),
                         qPrintable(QStringLiteral("row %1: %2").arg(row).arg(shown)));
            }
        }
    }

  private:
    void fonts() {
        QTest::addColumn<int>("stretch");
        QTest::newRow("the system's face") << 100;
        QTest::newRow("a face a quarter wider") << 125;
    }
    void useFont() {
        QFETCH(int, stretch);
        QFont font = systemFont_;
        font.setStretch(stretch);
        QApplication::setFont(font);
    }

    QTemporaryDir profileDir_;
    QFont systemFont_;
};

}  // namespace axiora

// The screen of the run: 1366 x 768 at either scale.
int main(int argc, char** argv) {
    // The platform's options are split at colons, so the file is named without a drive letter:
    // relative to the folder the test runs in.
    QTemporaryDir dir(QStringLiteral("readable-windows-XXXXXX"));
    const QString config = QDir::current().relativeFilePath(dir.filePath(QStringLiteral("screen.json")));
    QFile file(config);
    const QSize screen(1366, 768);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly)) {
        return 1;
    }
    file.write(QStringLiteral(R"({"screens":[{"name":"screen","x":0,"y":0,"width":%1,"height":%2,)"
                              R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})")
                   .arg(screen.width())
                   .arg(screen.height())
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", QStringLiteral("offscreen:configfile=%1").arg(config).toLocal8Bit());
    QApplication app(argc, argv);
    axiora::ReadableWindowsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "readable_windows_qtest.moc"
