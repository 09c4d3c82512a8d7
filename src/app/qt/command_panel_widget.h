// The command panel: the form docked at the left edge of the main window (it may also dock at the
// right) with the "Mon Axis" and "CMD Axis" groups, the "Mon On" button, the 23 command buttons with
// their tooltips and the nine value fields. Every control is addressed by its control id, which is
// also its objectName. The panel only reports clicks; the frame routes them.
#pragma once

#include <QDockWidget>
#include <QHash>

#include "interfaces/axis.h"
#include "interfaces/command_panel.h"

class QAbstractButton;
class QLineEdit;

namespace axiora {

// The panel's own control id; its form is dialog 102.
inline constexpr int kCommandPanelId = 103;

// The resource id of a control of the panel ("Mon On" 1289, RES 1282, ...): its objectName.
int panelControlId(PanelControl control);

class CommandPanelWidget : public QDockWidget, public CommandPanel {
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

    // The panel as the core sees it.
    void enableControl(PanelControl control, bool enabled) override;
    void setChecked(PanelControl control, bool checked) override;
    bool isChecked(PanelControl control) const override;
    void setCaption(PanelControl control, const std::string& caption) override;
    std::string fieldText(PanelControl control) const override;
    void setFieldText(PanelControl control, const std::string& text) override;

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

    QHash<int, QWidget*> controls_;  // by control id
};

}  // namespace axiora
