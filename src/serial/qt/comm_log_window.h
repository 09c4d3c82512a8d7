// The communication log window: every request and reply of the program's links as it happens, one
// line each, with Pause, Clear, a filter by kind and Save As. It is modeless and may stay open while
// monitoring and transfers run; it follows the log a few times a second while it is shown, so a
// burst of exchanges costs it one update, and it keeps only the log's bounded lines.
#pragma once

#include <QDialog>
#include <QString>
#include <array>

#include "serial/comm_log.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;
class QTimer;

namespace axiora {

class CommLogFilterModel;
class CommLogModel;
class UserMessages;

class CCommLogWnd : public QDialog {
    Q_OBJECT

  public:
    // How often the window catches up with the log while it is shown.
    static constexpr int kRefreshMs = 500;

    CCommLogWnd(CommLog& log, UserMessages& messages, QWidget* parent = nullptr);
    ~CCommLogWnd() override;

    // Catches up with the log now (the timer does it while the window is shown).
    void refresh();
    // Writes the lines the filter shows, as the trace writes them, whole or not at all; a failure
    // shows its message. False when nothing was written.
    bool saveTo(const QString& path);

    QTableView& table() { return *table_; }
    CommLogFilterModel& filtered() { return *filtered_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void applyFilter();
    void onSaveAs();
    void updateCount();
    // Widens the Bytes and Text columns to the lines that came since the last look, so that no
    // frame is cut; columns never narrow, and only new lines are measured.
    void fitNewLines();

    CommLog& log_;
    UserMessages& messages_;
    CommLogModel* model_ = nullptr;
    CommLogFilterModel* filtered_ = nullptr;
    QTableView* table_ = nullptr;
    QPushButton* pause_ = nullptr;
    QPushButton* clear_ = nullptr;
    QPushButton* saveAs_ = nullptr;
    std::array<QCheckBox*, 5> kinds_{};
    QLabel* count_ = nullptr;
    QTimer* timer_ = nullptr;
    std::uint64_t measuredEnd_ = 0;  // the number after the last line measured
};

}  // namespace axiora
