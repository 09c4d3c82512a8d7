// The communication log as a table for the log window: one row per kept line, in the columns time,
// direction, path, bytes in hex, bytes as text and meaning. refresh() catches up with the log: rows
// of lines that dropped out of its ring are removed, new lines appended, in one step each, so that
// a burst of traffic costs the view one update. The filter model shows the kinds the user chose.
#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <cstdint>

#include "serial/comm_log.h"

namespace axiora {

class CommLogModel final : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Column { Time, Direction, Path, Bytes, Text, Meaning, ColumnCount };

    explicit CommLogModel(const CommLog& log, QObject* parent = nullptr);

    // Brings the rows up to the log's lines.
    void refresh();
    // The line of a row; an empty line for a row whose line has left the log since the last refresh.
    const LogLine& lineAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    const CommLog& log_;
    std::uint64_t first_ = 0;  // number of the line in row 0
    std::uint64_t end_ = 0;    // number after the line in the last row
};

class CommLogFilterModel final : public QSortFilterProxyModel {
    Q_OBJECT

  public:
    explicit CommLogFilterModel(CommLogModel& source, QObject* parent = nullptr);
    void setFilter(const LogFilter& filter);
    const LogFilter& filter() const { return filter_; }

  protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

  private:
    CommLogModel& source_;
    LogFilter filter_;
};

}  // namespace axiora
