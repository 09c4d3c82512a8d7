// The progress bar and status line of a transfer are painted at most once a frame, and whatever a
// run left on them is what ends up painted: the last position and text of a burst reach the screen,
// in the order they came, whether the run completed, failed or was cancelled.
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

#include "line/qt/line_desk.h"
#include "records/shared_records.h"
#include "resources/strings.h"
#include "serial/comm_settings.h"
#include "sim/simulated_port.h"
#include "support/message_recorder.h"
#include "transfer/qt/comm_item_dialog.h"
#include "widgets/qt/widget_progress_owner.h"

namespace axiora::test {
namespace {

// What the bar and the status line showed each time they were painted.
class PaintRecorder final : public QObject {
  public:
    PaintRecorder(QProgressBar* bar, QLabel* statusLine) : bar_(bar), statusLine_(statusLine) {
        bar_->installEventFilter(this);
        statusLine_->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            if (watched == bar_) {
                values.push_back(bar_->value());
            } else if (watched == statusLine_) {
                texts.push_back(statusLine_->text());
            }
        }
        return false;
    }
    // True when the last painting of each widget showed what it holds now.
    bool showsLatest() const {
        return !values.empty() && !texts.empty() && values.back() == bar_->value() &&
               texts.back() == statusLine_->text();
    }

    std::vector<int> values;
    std::vector<QString> texts;

  private:
    QProgressBar* bar_;
    QLabel* statusLine_;
};

// A window of a progress bar and a status line alone, shown.
struct ProgressWindow {
    ProgressWindow() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(bar);
        layout->addWidget(statusLine);
        window.show();
    }
    QWidget window;
    QProgressBar* bar = new QProgressBar(&window);
    QLabel* statusLine = new QLabel(&window);
};

}  // namespace

class ProgressPaintingTest : public QObject {
    Q_OBJECT

  private slots:
    void aBurstIsPaintedOnceItsFrameEndsWithItsLastValuesInOrder() {
        ProgressWindow shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        QProgressBar* bar = shown.bar;
        QLabel* statusLine = shown.statusLine;
        PaintRecorder painted(bar, statusLine);
        WidgetProgressOwner owner(bar, statusLine);

        constexpr int kSteps = 200;
        owner.setProgressRange(0, kSteps);
        for (int step = 1; step <= kSteps; ++step) {
            owner.setStatusText("block " + std::to_string(step));
            owner.setProgressPosition(step);
        }
        // The widgets hold the last word at once; its painting waits for the end of the frame.
        QCOMPARE(bar->value(), kSteps);
        QCOMPARE(statusLine->text(), QStringLiteral("block 200"));
        QVERIFY(owner.paintHeld());

        QTRY_VERIFY(!owner.paintHeld());
        QTRY_VERIFY(painted.showsLatest());
        QCOMPARE(painted.values.back(), kSteps);
        QCOMPARE(painted.texts.back(), QStringLiteral("block 200"));
        QVERIFY2(painted.values.size() < static_cast<std::size_t>(kSteps), "every step was painted");
        QVERIFY(std::is_sorted(painted.values.begin(), painted.values.end()));
        std::vector<int> numbers;
        for (const QString& text : painted.texts) {
            if (text.startsWith(QStringLiteral("block "))) {
                numbers.push_back(text.mid(6).toInt());
            }
        }
        QVERIFY(std::is_sorted(numbers.begin(), numbers.end()));
    }

    // With the transfer on the line's thread the event loop turns, and no value is painted while the
    // window takes the run's calls, even a frame after the last painting (as it is when the window's
    // thread is kept busy): a run's end taken in the same turn, its controls enabled again, does not
    // wait for the bar to be drawn. The loop paints the latest values next.
    void onTheLinesThreadNothingIsPaintedAmidTheCalls() {
        ProgressWindow shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        QProgressBar* bar = shown.bar;
        QLabel* statusLine = shown.statusLine;
        PaintRecorder painted(bar, statusLine);
        WidgetProgressOwner owner(bar, statusLine);
        owner.setPaintedByEventLoop(true);

        owner.setProgressRange(0, 10);
        for (int value = 1; value <= 3; ++value) {
            QTest::qWait(40);  // more than a frame since the last painting
            const std::size_t paintings = painted.values.size() + painted.texts.size();
            owner.setStatusText("block " + std::to_string(value));
            owner.setProgressPosition(value);
            QCOMPARE(painted.values.size() + painted.texts.size(), paintings);
            QVERIFY(owner.paintHeld());
            QTRY_VERIFY(painted.showsLatest());
            QCOMPARE(painted.values.back(), value);
        }
    }

    // A run on the line's own thread, as in the program, ending each way a run ends.
    void everyEndOfARunIsPaintedAsItLeftTheWidgets() {
        struct Case {
            const char* name;
            std::vector<sim::FaultRule> faults;
            bool cancel;
            bool cleared;  // the bar back at 0 and the status line cleared
        };
        const Case cases[] = {
            {"completed", {}, false, true},
            {"refused midway",
             {sim::FaultRule{40, std::nullopt, 1, {sim::FaultKind::Nak, 0x10}}},
             false,
             false},
            {"cancelled", {}, true, true},
        };
        for (const Case& c : cases) {
            sim::SimConfig config;
            config.faults = c.faults;
            config.lineRate = c.cancel;  // slow enough to be cancelled midway
            SystemClock clock;
            sim::SimulatedPortFactory ports{config, clock};
            MessageRecorder messages;
            SharedRecords records;
            records.model.moduleKind = 1;
            records.model.accessPath = AccessPath::ViaCpu;
            records.model.onlineSelected = true;
            records.comm.baudIndex = kCpuBaudIndex;
            LineDesk line{true};
            CCommItemDlg dialog(TransferEnvironment{records, ports, clock, messages}, nullptr, &line);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            auto* bar = dialog.findChild<QProgressBar*>(QStringLiteral("1007"));
            auto* statusLine = dialog.findChild<QLabel*>(QStringLiteral("1052"));
            PaintRecorder painted(bar, statusLine);
            dialog.findChild<QPushButton*>(QStringLiteral("1325"))->click();         // none
            dialog.findChild<QCheckBox*>(QStringLiteral("1319"))->setChecked(true);  // X position data

            QTimer canceller;
            canceller.setInterval(1);
            QObject::connect(&canceller, &QTimer::timeout, [&] {
                if (dialog.running() && bar->value() >= 10) {
                    canceller.stop();
                    dialog.findChild<QPushButton*>(QStringLiteral("cancel"))->click();
                }
            });
            if (c.cancel) {
                canceller.start();
            }
            dialog.findChild<QPushButton*>(QStringLiteral("1322"))->click();  // Transmit
            QTRY_VERIFY_WITH_TIMEOUT(!dialog.running(), 30000);
            QTRY_VERIFY2(painted.showsLatest(), c.name);
            QCOMPARE(dialog.lastOutcome().cancelled, c.cancel);

            if (c.cleared) {
                QCOMPARE(bar->value(), 0);
                QCOMPARE(statusLine->text().toStdString(), std::string(text(TextId::StatusCleared)));
            } else {
                // A run refused midway keeps the last block's text and position on show.
                QVERIFY2(bar->value() > 0, c.name);
                QVERIFY2(statusLine->text().trimmed().size() > 0, c.name);
                QVERIFY2(dialog.lastOutcome().completed == 0, c.name);
                QVERIFY2(painted.values.back() > 0, c.name);
            }
        }
    }
};

}  // namespace axiora::test

QTEST_MAIN(axiora::test::ProgressPaintingTest)
#include "progress_painting_qtest.moc"
