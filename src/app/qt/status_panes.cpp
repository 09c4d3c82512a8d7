/*
 * Builds the status bar's labels from a table and passes later panel states on to them. Each label
 * stores its text, style and nominal width, and every setter ends in refresh, which derives the
 * drawn text and the fixed width from all three, so the setters can be called in any order. A
 * panel state changes just the parts it carries.
 */
#include "app/qt/status_panes.h"

#include <QStatusBar>

#include "resources/qt/qt_text.h"
#include "widgets/qt/dialog_units.h"

namespace axiora {
namespace {

struct PaneSetup {
    int width;  // 0: stretches
    PaneStyle style;
};

// Pane 4 becomes a normal pane of this width when it shows the slot.
constexpr int kSlotPaneWidth = 60;

// Indexed by the StatusPane values, so the rows must stay in the order of that enum.
constexpr std::array<PaneSetup, StatusPanes::kCount> kPaneSetup{{
    {0, PaneStyle::NoBorders},
    {90, PaneStyle::Normal},
    {60, PaneStyle::Normal},
    {60, PaneStyle::Normal},
    {60, PaneStyle::Disabled},
    {50, PaneStyle::Disabled},
}};

}  // namespace

StatusPaneLabel::StatusPaneLabel(int index, QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("pane%1").arg(index));
    setTextFormat(Qt::PlainText);
    setMargin(1);
}

void StatusPaneLabel::setPaneText(const QString& text) {
    text_ = text;
    refresh();
}

void StatusPaneLabel::setPaneStyle(PaneStyle style) {
    style_ = style;
    refresh();
}

void StatusPaneLabel::setNominalWidth(int pixels) {
    nominalWidth_ = pixels;
    refresh();
}

void StatusPaneLabel::refresh() {
    // Set before the width is worked out, since frameWidth below depends on the frame style.
    setFrameStyle(style_ == PaneStyle::NoBorders ? QFrame::NoFrame : (QFrame::Panel | QFrame::Sunken));
    const QString shown = style_ == PaneStyle::Disabled ? QString() : text_;
    QLabel::setText(shown);
    if (nominalWidth_ > 0) {
        // Measured from the drawn text and compared with the nominal width each time, so a pane
        // that grew shrinks back. With nominal width 60, margin 1, frame width 1 and a text 70
        // wide, 70 + 4 + 2 gives 76; a text 40 wide gives 46, and the pane stays at 60.
        const int needed = fontMetrics().horizontalAdvance(shown) + 2 * (margin() + frameWidth()) + 2;
        setFixedWidth(qMax(nominalWidth_, needed));
    }
}

StatusPanes::StatusPanes(QStatusBar& bar) : bar_(bar) {
    for (int i = 0; i < kCount; ++i) {
        // The bar is the parent and deletes the labels; panes_ holds plain pointers that are valid
        // only while they live.
        auto* label = new StatusPaneLabel(i, &bar);
        const PaneSetup& setup = kPaneSetup[static_cast<std::size_t>(i)];
        label->setPaneStyle(setup.style);
        if (i == 0) {
            // The prompt pane; menu and toolbar prompts show over it while they last.
            label->setPaneText(qtText(TextId::IdleStatus));
            bar.addWidget(label, 1);
        } else {
            label->setNominalWidth(scaledWidth(setup.width));
            bar.addPermanentWidget(label);
        }
        panes_[static_cast<std::size_t>(i)] = label;
    }
}

void StatusPanes::showState(const PanelState& state) {
    if (state.connectionPane) {
        pane(StatusPane::Connection).setPaneText(qtText(*state.connectionPane));
    }
    if (state.promptPane) {
        pane(StatusPane::Prompt).setPaneText(qtText(*state.promptPane));
    }
    if (const std::optional<SelectionPanes>& selection = state.selectionPanes) {
        setPaneText(StatusPane::CpuType, selection->cpuType);
        setPaneText(StatusPane::ModuleKind, selection->moduleKind);
        // One-way: a later selection without this flag leaves the pane in the style it has.
        if (selection->slotPaneShown) {
            setPaneStyle(StatusPane::SlotOrVersion, PaneStyle::Normal, kSlotPaneWidth);
        }
        setPaneText(StatusPane::SlotOrVersion, selection->slotOrVersion);
        if (selection->version) {
            setPaneText(StatusPane::Version, *selection->version);
        }
    }
}

void StatusPanes::setPaneText(StatusPane which, const std::string& text) {
    pane(which).setPaneText(QString::fromStdString(text));
}

void StatusPanes::setPaneStyle(StatusPane which, PaneStyle style, int width) {
    StatusPaneLabel& label = pane(which);
    label.setPaneStyle(style);
    // A nominal width would fix the prompt pane's size and stop it stretching, so its `width`
    // argument is ignored.
    if (which != StatusPane::Prompt) {
        label.setNominalWidth(scaledWidth(width));
    }
}

int StatusPanes::scaledWidth(int width) const {
    return DialogUnits(bar_.font()).scaledPixels(width);
}

}  // namespace axiora
