/*
 * Presents the log's numbered lines as table rows without keeping copies: the table model holds
 * only a range of line numbers, from first_ up to but not including end_, and looks a line up in
 * the log when a cell is asked for. Only refresh() moves that range after construction, so the row
 * count stays put between calls even while the log changes. The filter model sits on top and
 * decides about each row through lineAt().
 */
#include "serial/qt/comm_log_model.h"

#include <QBrush>
#include <QColor>
#include <algorithm>

#include "resources/qt/qt_text.h"

namespace axiora {

CommLogModel::CommLogModel(const CommLog& log, QObject* parent) : QAbstractTableModel(parent), log_(log) {
    first_ = end_ = log.firstNumber();
}

void CommLogModel::refresh() {
    const std::uint64_t logFirst = log_.firstNumber();
    const std::uint64_t logEnd = log_.endNumber();
    if (logFirst >= end_) {
        // Every row shown has dropped out (or the log was cleared): start again from the log.
        if (end_ > first_) {
            beginRemoveRows({}, 0, static_cast<int>(end_ - first_) - 1);
            first_ = end_ = logFirst;
            endRemoveRows();
        }
        first_ = end_ = logFirst;
    } else if (logFirst > first_) {
        beginRemoveRows({}, 0, static_cast<int>(logFirst - first_) - 1);
        // Changed between the begin and end calls because rowCount() is computed from it: Qt
        // expects the old count before and the new one after.
        first_ = logFirst;
        endRemoveRows();
    }
    if (logEnd > end_) {
        const int from = static_cast<int>(end_ - first_);
        beginInsertRows({}, from, from + static_cast<int>(logEnd - end_) - 1);
        end_ = logEnd;
        endInsertRows();
    }
}

const LogLine& CommLogModel::lineAt(int row) const {
    static const LogLine kGone;
    const std::uint64_t number = first_ + static_cast<std::uint64_t>(std::max(row, 0));
    if (row < 0 || number < log_.firstNumber() || number >= log_.endNumber()) {
        return kGone;
    }
    return log_.at(static_cast<std::size_t>(number - log_.firstNumber()));
}

int CommLogModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(end_ - first_);
}

int CommLogModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CommLogModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    // The model follows the log by refresh(); between two refreshes a row may name a line that the
    // ring has since overwritten, so rows are read by their number.
    const LogLine& line = lineAt(index.row());
    if (role == Qt::ForegroundRole) {
        return line.failure ? QBrush(QColor(0xB0, 0x00, 0x00)) : QVariant();
    }
    if (role == Qt::TextAlignmentRole && index.column() == Time) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    switch (index.column()) {
        case Time:
            return QString::number(line.atMs);
        case Direction:
            return QString::fromLatin1(directionMark(line.direction).data(),
                                       static_cast<qsizetype>(directionMark(line.direction).size()));
        case Path:
            return QString::fromLatin1(pathName(line.path).data(),
                                       static_cast<qsizetype>(pathName(line.path).size()));
        case Bytes:
            return QString::fromStdString(hexText(line.bytes));
        case Text:
            return line.bytes.empty() ? QString() : QString::fromStdString(printableText(line.bytes));
        case Meaning:
            return QString::fromStdString(line.meaning);
        default:
            return {};
    }
}

QVariant CommLogModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    // Indexed by section, so the order must stay that of the Column enum.
    static constexpr TextId kHeaders[ColumnCount] = {TextId::LogColumnTime, TextId::LogColumnDirection,
                                                     TextId::LogColumnPath, TextId::LogColumnBytes,
                                                     TextId::LogColumnText, TextId::LogColumnMeaning};
    return section >= 0 && section < ColumnCount ? qtText(kHeaders[section]) : QVariant();
}

CommLogFilterModel::CommLogFilterModel(CommLogModel& source, QObject* parent)
    : QSortFilterProxyModel(parent), source_(source) {
    setSourceModel(&source);
}

void CommLogFilterModel::setFilter(const LogFilter& filter) {
    filter_ = filter;
    // Makes the proxy test its rows again; without this the view would keep the old selection of
    // rows.
    invalidateFilter();
}

bool CommLogFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    return filter_.shows(source_.lineAt(sourceRow));
}

}  // namespace axiora
