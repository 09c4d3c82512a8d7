// "Verify after write" of the batch dialog, against the simulated PLC and module on both paths: off
// at opening and nothing read back while off; on, a Transmit that wrote every item reads them back
// and says that the module holds them, or lists what it holds otherwise; a Transmit that did not
// write every item reads nothing back.
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>
#include <cstring>
#include <functional>
#include <memory>

#include "records/shared_records.h"
#include "sim/simulated_port.h"
#include "support/message_recorder.h"
#include "support/virtual_clock.h"
#include "transfer/qt/comm_item_dialog.h"

namespace axiora::test {
namespace {

using Texts = std::vector<std::string>;

const std::string kWritten = "Data write is completed";
const std::string kVerified = "Verified: the module holds the data written";

// The recorder, with something done as a message is shown (the moment between the write and its
// read-back, when the module may change its data by itself, as teaching does).
class HookedMessages final : public UserMessages {
  public:
    explicit HookedMessages(MessageRecorder& target) : target_(target) {}
    void showMessage(const std::string& text) override {
        target_.showMessage(text);
        if (onShow) {
            onShow(text);
        }
    }
    void showError(const std::string& caption, const std::string& text) override {
        target_.showError(caption, text);
    }
    std::size_t ask(const UserQuestion& question) override { return target_.ask(question); }
    std::function<void(const std::string&)> onShow;

  private:
    MessageRecorder& target_;
};

struct Bench {
    explicit Bench(AccessPath path) {
        records.model.moduleKind = 1;
        records.model.accessPath = path;
        records.model.onlineSelected = true;
        records.comm.baudIndex = path == AccessPath::ViaCpu ? kCpuBaudIndex : kDirectBaudIndex;
        records.data.steps(Axis::Y)[40].dwell = 400;
        records.data.speeds[9] = 900;
        dialog = std::make_unique<CCommItemDlg>(TransferEnvironment{records, ports, clock, hooked});
    }
    QCheckBox* verifyBox() { return dialog->findChild<QCheckBox*>(QStringLiteral("verifyAfterWrite")); }
    void click(const char* id) { dialog->findChild<QPushButton*>(QLatin1String(id))->click(); }
    void fault(sim::RequestKind kind, sim::FaultKind what) {
        sim::FaultRule rule;
        rule.kind = kind;
        rule.fault = sim::Fault{what, 0x41};
        ports.simulator().faults().add(rule);
    }

    VirtualClock clock;
    sim::SimulatedPortFactory ports{sim::SimConfig{}, clock};
    MessageRecorder messages;
    HookedMessages hooked{messages};
    SharedRecords records;
    std::unique_ptr<CCommItemDlg> dialog;
};

}  // namespace

class CommItemVerifyTest : public QObject {
    Q_OBJECT

  private slots:
    void paths_data() {
        QTest::addColumn<int>("path");
        QTest::newRow("direct") << static_cast<int>(AccessPath::Direct);
        QTest::newRow("via the CPU") << static_cast<int>(AccessPath::ViaCpu);
    }

    void everyItemWrittenIsReadBack_data() { paths_data(); }
    void everyItemWrittenIsReadBack() {
        QFETCH(int, path);
        Bench bench(static_cast<AccessPath>(path));
        QCheckBox* box = bench.verifyBox();
        QVERIFY(box != nullptr);
        QCOMPARE(box->text(), QStringLiteral("Verify after write"));
        QVERIFY(!box->isChecked());
        box->setChecked(true);
        bench.click("1324");  // Select All
        const AxisDataSet before = bench.records.data;
        bench.click("1322");
        QCOMPARE(bench.messages.texts(), (Texts{kWritten, kVerified}));
        QVERIFY(std::memcmp(&before, &bench.records.data, sizeof before) == 0);
        // The last read-back completed: the bar at 0, the status line blank.
        auto* bar = bench.dialog->findChild<QProgressBar*>(QStringLiteral("1007"));
        QCOMPARE(bar->value(), 0);
        QCOMPARE(bench.dialog->findChild<QLabel*>(QStringLiteral("1052"))->text(), QStringLiteral("      "));
        QVERIFY(box->isEnabled());
    }

    // Off, nothing is read back: reads that would fail show nothing.
    void offNothingIsReadBack_data() { paths_data(); }
    void offNothingIsReadBack() {
        QFETCH(int, path);
        Bench bench(static_cast<AccessPath>(path));
        bench.fault(sim::RequestKind::BlockRead, sim::FaultKind::NoReply);
        bench.click("1322");
        QCOMPARE(bench.messages.texts(), Texts{kWritten});
    }

    // A module that holds other values than were written (taught in between): they are listed in
    // the editors' words.
    void aDifferentReadBackIsListed_data() { paths_data(); }
    void aDifferentReadBackIsListed() {
        QFETCH(int, path);
        Bench bench(static_cast<AccessPath>(path));
        bench.verifyBox()->setChecked(true);
        bench.click("1325");
        bench.dialog->findChild<QCheckBox*>(QStringLiteral("1320"))->setChecked(true);
        bench.dialog->findChild<QCheckBox*>(QStringLiteral("1321"))->setChecked(true);
        bench.hooked.onShow = [&bench](const std::string& text) {
            if (text == kWritten) {
                sim::ModuleMemory& memory = bench.ports.simulator().plc().moduleInSlot(0)->memory();
                memory.teachSpeed(9, 901);
                memory.teachSpeed(10, 5);
            }
        };
        bench.click("1322");
        QCOMPARE(bench.messages.texts(), (Texts{kWritten,
                                                "The module differs from the data set in 2 values:\n"
                                                "Speed data, Speed No. 9: data set 900, module 901\n"
                                                "Speed data, Speed No. 10: data set 0, module 5"}));
        QCOMPARE(bench.records.data.speeds[9], std::uint16_t{900});
    }

    // A Transmit that did not write every item has said so: nothing is read back.
    void anIncompleteTransmitReadsNothingBack_data() { paths_data(); }
    void anIncompleteTransmitReadsNothingBack() {
        QFETCH(int, path);
        Bench bench(static_cast<AccessPath>(path));
        bench.verifyBox()->setChecked(true);
        bench.fault(sim::RequestKind::BlockWrite, sim::FaultKind::NoReply);
        const std::uint64_t before = bench.ports.simulator().requestCount();
        bench.click("1322");
        QVERIFY(!bench.messages.texts().empty());
        for (const std::string& text : bench.messages.texts()) {
            QVERIFY2(text != kVerified && text.find("differs") == std::string::npos, text.c_str());
        }
        QCOMPARE(bench.ports.simulator().requestCount() - before, std::uint64_t{1});
    }
};

}  // namespace axiora::test

QTEST_MAIN(axiora::test::CommItemVerifyTest)
#include "comm_item_verify_qtest.moc"
