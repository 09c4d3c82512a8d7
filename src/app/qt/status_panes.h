// The six panes of the status bar: the prompt pane that stretches, the connection pane (90) and the
// CPU type, module kind, slot and version panes (60, 60, 60, 50). A pane in the disabled style
// keeps its text but does not draw it. Widths are given in pixels of the 8-point form font and grow
// with the font in use; a pane also grows to show the whole of its text rather than cut it. The
// panes show what the panel states of monitoring and the Online Model Set give them.
#pragma once

#include <QLabel>
#include <array>
#include <string>

#include "records/panel_state.h"

class QStatusBar;

namespace axiora {

enum class StatusPane : int {
    Prompt = 0,         // stretches, no borders: menu prompts
    Connection = 1,     // width 90: "   Connected" / "  Disconnected"
    CpuType = 2,        // width 60
    ModuleKind = 3,     // width 60
    SlotOrVersion = 4,  // width 60, starts disabled (its text is not drawn)
    Version = 5,        // width 50, starts disabled
};

enum class PaneStyle {
    Normal,     // sunken border, text drawn
    NoBorders,  // text drawn, no border
    Disabled,   // border drawn, text not drawn
};

class StatusPaneLabel : public QLabel {
    Q_OBJECT

  public:
    StatusPaneLabel(int index, QWidget* parent);

    void setPaneText(const QString& text);
    QString paneText() const { return text_; }
    void setPaneStyle(PaneStyle style);
    PaneStyle paneStyle() const { return style_; }
    // The width the pane keeps at least, in pixels of the font in use; 0 for the stretching pane.
    void setNominalWidth(int pixels);
    int nominalWidth() const { return nominalWidth_; }

  private:
    void refresh();

    QString text_;
    PaneStyle style_ = PaneStyle::Normal;
    int nominalWidth_ = 0;
};

class StatusPanes final {
  public:
    static constexpr int kCount = 6;

    // Builds the panes into the status bar with the widths and styles the program starts with.
    explicit StatusPanes(QStatusBar& bar);

    StatusPaneLabel& pane(StatusPane pane) { return *panes_[static_cast<std::size_t>(pane)]; }
    const StatusPaneLabel& pane(StatusPane pane) const { return *panes_[static_cast<std::size_t>(pane)]; }

    // The panes a panel state sets; the others keep their texts.
    void showState(const PanelState& state);

    void setPaneText(StatusPane pane, const std::string& text);
    // Switches a pane's style and sets its width (in pixels of the pane table).
    void setPaneStyle(StatusPane pane, PaneStyle style, int width);

    // A width of the pane table in pixels of the font in use.
    int scaledWidth(int width) const;

  private:
    std::array<StatusPaneLabel*, kCount> panes_{};
    QStatusBar& bar_;
};

}  // namespace axiora
