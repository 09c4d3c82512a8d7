// The command panel: the form docked at the left edge of the main window (it may also dock at the
// right) with the "Mon Axis" and "CMD Axis" groups, the "Mon On" button, the 23 command buttons with
// their tooltips and the nine value fields. Every control is addressed by its control id, which is
// also its objectName. The panel reports clicks, which the frame routes, and shows the panel states
// that monitoring and the model selections hand over.
#pragma once

#include <QDockWidget>
#include <QHash>

#include "interfaces/axis.h"
#include "interfaces/command_panel.h"
#include "module/command_handler.h"
#include "records/panel_state.h"

class QAbstractButton;
class QLineEdit;

namespace axiora {

// The panel's own control id (the dock's objectName).
inline constexpr int kCommandPanelId = 103;

// The resource id of a control of the panel ("Mon On" 1289, RES 1282, ...): its objectName.
int panelControlId(PanelControl control);

class CommandPanelWidget : public QDockWidget {
    Q_OBJECT

  public:
    explicit CommandPanelWidget(QWidget* parent);

    // The ids of the 23 command buttons, in the order of the form.
    static const QList<PanelControl>& commandButtonIds();
    // The ids of the nine value fields.
    static const QList<PanelControl>& fieldIds();

    QAbstractButton* button(PanelControl id) const;  // push buttons, check boxes and radio buttons
    QLineEdit* field(PanelControl id) const;
    QWidget* control(PanelControl id) const;

    // What a panel state sets of the controls: enabled, checked (never as a click) and captions.
    void showState(const PanelState& state);
    // The texts of the nine value fields, as a command takes them at its click.
    PanelFieldTexts fieldTexts() const;

    void enableControl(PanelControl control, bool enabled);
    // Check boxes and radio buttons; "X Cmd" and "Y Cmd" uncheck each other.
    void setChecked(PanelControl control, bool checked);

  signals:
    // One of the 23 command buttons was pressed.
    void commandButtonClicked(axiora::PanelControl id);
    void monitorButtonClicked();
    // "X " or "Y " was clicked; `checked` is its new state.
    void axisCheckClicked(axiora::Axis axis, bool checked);
    // "X Cmd" or "Y Cmd" was clicked; `checked` is its new state.
    void commandAxisClicked(axiora::Axis axis, bool checked);

  private:
    void buildForm();
    std::string fieldText(PanelControl control) const;

    QHash<int, QWidget*> controls_;  // by control id
};

}  // namespace axiora
