// The monitor pane of one axis: its title, the five value fields, the error message and the 23
// status lamps, laid out as the monitor form in dialog units. The view holds no monitoring logic:
// monitoring writes its fields by name and tells it which lamps to redraw. The pane draws its
// lamps from a copy of its own, taken at each redraw (or handed over with the lamp by a sequence on
// the line's owner), so a paint never reads the monitoring records while a sequence writes them. The pane
// asks for the room of its whole form and scrolls where it has less.
#pragma once

#include <QHash>
#include <array>

#include "interfaces/monitor_views.h"
#include "records/monitor_state.h"
#include "widgets/qt/window_fitting.h"

class QLabel;

namespace axiora {

class LampButton;

// The resource id of a field of the pane (Title 1048, Position 1352, ...): its objectName.
int monitorFieldId(MonitorField field);
// The resource id of lamp 0..22 (1378 ..): its objectName.
int lampControlId(int lampIndex);

class CAxisMonitorView : public FormScrollArea, public MonitorView {
    Q_OBJECT

  public:
    // The view draws the lamps of `axis` from `monitor`.
    CAxisMonitorView(Axis axis, MonitorState& monitor, QWidget* parent);

    Axis axis() const { return axis_; }

    // What the frame does once it has created the view: the initial title, and every lamp of the
    // axis switched off.
    void initialUpdate();

    // The view as monitoring writes it.
    void setField(MonitorField field, const std::string& text) override;
    // Draws lamp 0..22 from its current flag; any other index is ignored.
    void redrawLamp(int lampIndex) override;
    void redrawAllLamps();
    // Lamp 0..22 drawn lit or dark, as the owner's thread saw its flag.
    void showLamp(int lampIndex, bool lit);

    QString fieldText(MonitorField field) const;

    // Lamp 0..22.
    LampButton* lamp(int index) const { return lamps_[static_cast<std::size_t>(index)]; }

  private:
    void buildForm();

    Axis axis_;
    LampStates& lampStates_;
    LampStates shown_;  // what the lamps draw
    QWidget* form_ = nullptr;
    QHash<int, QLabel*> fields_;
    std::array<LampButton*, kLampCount> lamps_{};
};

// The X axis pane, left in the splitter.
class CPX_MON : public CAxisMonitorView {
    Q_OBJECT

  public:
    CPX_MON(MonitorState& monitor, QWidget* parent);
};

// The Y axis pane, right in the splitter.
class CPY_MON : public CAxisMonitorView {
    Q_OBJECT

  public:
    CPY_MON(MonitorState& monitor, QWidget* parent);
};

}  // namespace axiora
