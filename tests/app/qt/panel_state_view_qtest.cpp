// The panel states as the main window's command panel and status bar show them: what a state sets is
// shown (enabled, checked, captions in their words, the panes' texts and pane 4's style), what it
// leaves unset stays as it was, and showing a state is never the user's click.
#include <QAbstractButton>
#include <QLineEdit>
#include <QMainWindow>
#include <QSignalSpy>
#include <QStatusBar>
#include <QtTest>

#include "app/qt/command_panel_widget.h"
#include "app/qt/panel_state_view.h"
#include "app/qt/status_panes.h"
#include "records/panel_state.h"
#include "resources/qt/qt_text.h"

namespace axiora {

// Drives a PanelStateView against a real command panel docked in a main window and the panes on
// its status bar. Each test builds its own Window, so no test depends on another or on their
// order. Three of them fill a PanelState, pass it to showPanelState() and read the widgets back;
// showing further states on the same Window proves that settings left out survive from the state
// before. The last test goes the other way and reads the panel's fields out as plain strings.
class PanelStateViewTest : public QObject {
    Q_OBJECT

  private slots:
    void theControlsShowWhatTheStateSets();
    void theRadioButtonsOfTheCommandAxisStayOnePair();
    void thePanesShowWhatTheStateSets();
    void theFieldsAreTakenAsTheyStand();
};

namespace {

// Members are built in declaration order, and each needs the ones above it: the panel and the
// status bar come from frame, and view takes both panel and panes. Reordering them would pass
// unbuilt objects along.
struct Window {
    Window() : panel(new CommandPanelWidget(&frame)), panes(*frame.statusBar()), view(*panel, panes) {
        frame.addDockWidget(Qt::LeftDockWidgetArea, panel);
    }
    QAbstractButton* button(PanelControl control) const { return panel->button(control); }

    QMainWindow frame;
    // Owned by frame as its Qt parent, so it is not deleted here.
    CommandPanelWidget* panel;
    StatusPanes panes;
    PanelStateView view;
};

}  // namespace

void PanelStateViewTest::theControlsShowWhatTheStateSets() {
    Window window;
    // Both spies are connected before the state is shown, so a signal sent while a check is set
    // from code would be counted.
    QSignalSpy axisClicks(window.panel, &CommandPanelWidget::axisCheckClicked);
    QSignalSpy commandAxisClicks(window.panel, &CommandPanelWidget::commandAxisClicked);
    // Res is disabled by hand and never named in a state, so a view that enabled whatever a state
    // leaves out would fail below.
    window.panel->enableControl(PanelControl::Res, false);

    PanelState shown;
    shown.caption(PanelControl::MonButton, TextId::MonOff);
    shown.caption(PanelControl::JogLowForward, TextId::JogStop);
    shown.enable(PanelControl::XCheck, false).enable(PanelControl::PresetField, false);
    shown.check(PanelControl::YCheck, true);
    window.view.showPanelState(shown);

    QCOMPARE(window.button(PanelControl::MonButton)->text(), QStringLiteral("Mon Off"));
    QCOMPARE(window.button(PanelControl::JogLowForward)->text(), QStringLiteral("Stop"));
    QCOMPARE(window.button(PanelControl::JogLowBackward)->text(), QStringLiteral("<"));
    QVERIFY(!window.button(PanelControl::XCheck)->isEnabled());
    QVERIFY(!window.panel->field(PanelControl::PresetField)->isEnabled());
    QVERIFY(window.button(PanelControl::YCheck)->isChecked());
    // Unset: as they were.
    QVERIFY(!window.button(PanelControl::Res)->isEnabled());
    // Enabled and checked are separate settings: YCheck was only checked and XCheck only disabled,
    // and neither may disturb the other.
    QVERIFY(window.button(PanelControl::YCheck)->isEnabled());
    QVERIFY(!window.button(PanelControl::XCheck)->isChecked());
    QCOMPARE(axisClicks.count(), 0);
    QCOMPARE(commandAxisClicks.count(), 0);

    PanelState again;
    again.caption(PanelControl::MonButton, TextId::PanelMonOn).enable(PanelControl::XCheck, true);
    window.view.showPanelState(again);
    QCOMPARE(window.button(PanelControl::MonButton)->text(), QStringLiteral("Mon On"));
    QVERIFY(window.button(PanelControl::XCheck)->isEnabled());
    QCOMPARE(window.button(PanelControl::JogLowForward)->text(), QStringLiteral("Stop"));
}

void PanelStateViewTest::theRadioButtonsOfTheCommandAxisStayOnePair() {
    Window window;
    QSignalSpy commandAxisClicks(window.panel, &CommandPanelWidget::commandAxisClicked);
    window.panel->setChecked(PanelControl::XCmd, true);

    PanelState yAxis;
    // Qt radio buttons under one parent are exclusive by default, and the checked one ignores
    // setChecked(false) until another is checked. Going from X to Y and back shows that the result
    // holds in both directions.
    yAxis.check(PanelControl::YCmd, true).check(PanelControl::XCmd, false);
    window.view.showPanelState(yAxis);
    QVERIFY(window.button(PanelControl::YCmd)->isChecked());
    QVERIFY(!window.button(PanelControl::XCmd)->isChecked());

    PanelState xAxis;
    xAxis.check(PanelControl::XCmd, true).check(PanelControl::YCmd, false);
    window.view.showPanelState(xAxis);
    QVERIFY(window.button(PanelControl::XCmd)->isChecked());
    QVERIFY(!window.button(PanelControl::YCmd)->isChecked());
    QCOMPARE(commandAxisClicks.count(), 0);
}

void PanelStateViewTest::thePanesShowWhatTheStateSets() {
    Window window;
    StatusPanes& panes = window.panes;

    // Via the CPU: pane 4 becomes a normal pane of 60 and draws the slot; pane 5 keeps its style.
    PanelState selection;
    selection.selectionPanes = SelectionPanes{"    TC100", "  Pulse 2", "   Slot 7", "버전 : 1.0", true};
    window.view.showPanelState(selection);
    QCOMPARE(panes.pane(StatusPane::CpuType).text(), QStringLiteral("    TC100"));
    QCOMPARE(panes.pane(StatusPane::ModuleKind).text(), QStringLiteral("  Pulse 2"));
    QCOMPARE(panes.pane(StatusPane::SlotOrVersion).paneStyle(), PaneStyle::Normal);
    QCOMPARE(panes.pane(StatusPane::SlotOrVersion).text(), QStringLiteral("   Slot 7"));
    QCOMPARE(panes.pane(StatusPane::SlotOrVersion).width(), panes.scaledWidth(60));
    // Pane 5 is in the Disabled style but still holds the text it was given, so it is read through
    // paneText().
    QCOMPARE(panes.pane(StatusPane::Version).paneText(), QStringLiteral("버전 : 1.0"));
    QCOMPARE(panes.pane(StatusPane::Version).paneStyle(), PaneStyle::Disabled);
    // The state set neither connectionPane nor promptPane, so both still have their starting
    // contents: empty and a single space.
    QCOMPARE(panes.pane(StatusPane::Connection).paneText(), QString());
    QCOMPARE(panes.pane(StatusPane::Prompt).paneText(), QStringLiteral(" "));

    // Direct: pane 4 takes the version in the style it has; pane 5 keeps its text.
    PanelState direct;
    direct.selectionPanes = SelectionPanes{"    TA40", "  Pulse 1", "버전 : 2.5", std::nullopt, false};
    window.view.showPanelState(direct);
    QCOMPARE(panes.pane(StatusPane::CpuType).text(), QStringLiteral("    TA40"));
    QCOMPARE(panes.pane(StatusPane::SlotOrVersion).text(), QStringLiteral("버전 : 2.5"));
    // The 1.0 is left from the selection state; direct carries nullopt in that place.
    QCOMPARE(panes.pane(StatusPane::Version).paneText(), QStringLiteral("버전 : 1.0"));

    PanelState halted;
    halted.connectionPane = TextId::StatusHalted;
    halted.promptPane = TextId::HaltedByNak;
    window.view.showPanelState(halted);
    QCOMPARE(panes.pane(StatusPane::Connection).text(), QStringLiteral("   Halted"));
    QCOMPARE(panes.pane(StatusPane::Prompt).paneText(), qtText(TextId::HaltedByNak));
    QCOMPARE(panes.pane(StatusPane::CpuType).text(), QStringLiteral("    TA40"));
}

void PanelStateViewTest::theFieldsAreTakenAsTheyStand() {
    Window window;
    window.panel->field(PanelControl::PresetField)->setText(QStringLiteral("-100"));
    // The leading space and the letter must come back unchanged, so fieldTexts() neither trims nor
    // checks, and its caller has to.
    window.panel->field(PanelControl::InchingField)->setText(QStringLiteral(" 7x"));
    const PanelFieldTexts fields = window.panel->fieldTexts();
    QCOMPARE(fields.size(), std::size_t{9});
    QCOMPARE(fields.at(PanelControl::PresetField), std::string("-100"));
    QCOMPARE(fields.at(PanelControl::InchingField), std::string(" 7x"));
    QCOMPARE(fields.at(PanelControl::OverrideField), std::string("1"));  // as the form starts it
}

}  // namespace axiora

// Creates the QApplication that widgets need before it runs the slots.
QTEST_MAIN(axiora::PanelStateViewTest)
#include "panel_state_view_qtest.moc"
