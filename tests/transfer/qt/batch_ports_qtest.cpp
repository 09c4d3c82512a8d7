// The batch dialog's runs on the line's own thread, as in the program: the ports' settings (the
// profile's device map, here a number standing in for it) are read when the dialog opens and again
// after every run, never by the line at a port's open, so that a setting changed by the time a run
// ends counts from the next run; and the run's closing message is shown before the controls come
// back, once.
#include <QCheckBox>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "line/qt/line_desk.h"
#include "records/shared_records.h"
#include "serial/comm_settings.h"
#include "sim/simulated_port.h"
#include "support/message_recorder.h"
#include "transfer/qt/comm_item_dialog.h"

namespace axiora::test {
namespace {

// Ports onto the simulated module that note, for each port made, the setting they were settled with
// (0: made unsettled, the setting read at the open itself).
class SettlingPorts final : public SerialPortFactory {
  public:
    explicit SettlingPorts(SerialPortFactory& line) : line_(line) {}

    std::unique_ptr<SerialPort> createPort() override { return make(0); }
    std::shared_ptr<SerialPortFactory> settledNow() override {
        ++settles;
        return std::make_shared<Settled>(*this, setting);
    }
    std::vector<int> made() const {
        const std::lock_guard lock(mutex_);
        return made_;
    }

    int setting = 1;  // changed on the window's thread, between runs
    int settles = 0;

  private:
    class Settled final : public SerialPortFactory {
      public:
        Settled(SettlingPorts& origin, int setting) : origin_(origin), setting_(setting) {}
        std::unique_ptr<SerialPort> createPort() override { return origin_.make(setting_); }

      private:
        SettlingPorts& origin_;
        int setting_;
    };

    std::unique_ptr<SerialPort> make(int settledWith) {
        {
            const std::lock_guard lock(mutex_);
            made_.push_back(settledWith);
        }
        return line_.createPort();
    }

    SerialPortFactory& line_;
    mutable std::mutex mutex_;
    std::vector<int> made_;
};

// Notes, at each message, whether the dialog still ran and its Transmit button was still disabled.
class WatchingMessages final : public UserMessages {
  public:
    void showMessage(const std::string& text) override {
        if (atMessage) {
            atMessage();
        }
        shown.push_back(text);
        stillRunning.push_back(dialog != nullptr && dialog->running() &&
                               !dialog->findChild<QPushButton*>(QStringLiteral("1322"))->isEnabled());
    }
    void showError(const std::string& caption, const std::string& text) override {
        showMessage(caption + ": " + text);
    }
    std::size_t ask(const UserQuestion& question) override { return question.safeAnswer; }

    CCommItemDlg* dialog = nullptr;
    std::function<void()> atMessage;
    std::vector<std::string> shown;
    std::vector<bool> stillRunning;
};

}  // namespace

class BatchPortsTest : public QObject {
    Q_OBJECT

  private:
    struct Bench {
        Bench() {
            records.model.moduleKind = 1;
            records.model.accessPath = AccessPath::ViaCpu;
            records.model.onlineSelected = true;
            records.comm.baudIndex = kCpuBaudIndex;
            dialog = std::make_unique<CCommItemDlg>(TransferEnvironment{records, ports, clock, messages},
                                                    nullptr, &desk);
            messages.dialog = dialog.get();
            dialog->show();
            dialog->findChild<QPushButton*>(QStringLiteral("1325"))->click();  // Clear All
            for (const char* id : {"1317", "1321"}) {                          // X parameters, speeds
                dialog->findChild<QCheckBox*>(QString::fromLatin1(id))->setChecked(true);
            }
        }
        bool run(const char* id) {
            dialog->findChild<QPushButton*>(QString::fromLatin1(id))->click();
            return QTest::qWaitFor([this] { return !dialog->running(); }, 30000);
        }

        SystemClock clock;
        sim::SimulatedPortFactory line{sim::SimConfig{}, clock};
        SettlingPorts ports{line};
        WatchingMessages messages;
        SharedRecords records;
        LineDesk desk{true};
        std::unique_ptr<CCommItemDlg> dialog;
    };

  private slots:
    void aSettingChangedDuringARunCountsFromTheNextRun() {
        Bench bench;  // opened with setting 1
        // Changed while the first run is still on (at its closing message): too late for its ports.
        bench.messages.atMessage = [&bench] { bench.ports.setting = 2; };
        QVERIFY(bench.run("1322"));
        QCOMPARE(bench.dialog->lastOutcome().completed, 2);
        QCOMPARE(bench.ports.made(), (std::vector<int>{1, 1}));

        bench.messages.atMessage = nullptr;
        QVERIFY(bench.run("1323"));
        QCOMPARE(bench.dialog->lastOutcome().completed, 2);
        QCOMPARE(bench.ports.made(), (std::vector<int>{1, 1, 2, 2}));
    }

    void theClosingMessageComesOnceBeforeTheControlsAreBack() {
        Bench bench;
        for (const char* id : {"1322", "1323"}) {
            bench.messages.shown.clear();
            bench.messages.stillRunning.clear();
            QVERIFY(bench.run(id));
            const std::string expected =
                QByteArray(id) == "1322" ? "Data write is completed" : "Data reading is completed";
            QCOMPARE(bench.messages.shown, std::vector<std::string>{expected});
            QCOMPARE(bench.messages.stillRunning, std::vector<bool>{true});
            QVERIFY(bench.dialog->findChild<QPushButton*>(QStringLiteral("1322"))->isEnabled());
        }
    }
};

}  // namespace axiora::test

QTEST_MAIN(axiora::test::BatchPortsTest)
#include "batch_ports_qtest.moc"
