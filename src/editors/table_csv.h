// The position data of an axis and the speed data as CSV, the form a spreadsheet opens and saves:
// one header line, then one line per step or per speed. The cells hold what the grids show: the
// choice words of the position grid (abs/inc, dis/en, cont/end, invalid/valid, single .. const(pos))
// and the numbers in decimal, signed addresses signed. A file read back goes through the grids' own
// checks, with the editors' messages naming the step or speed number.
//
//   step,coordinates,override,method,valid,mode,address,mcode,speed_no,dwell
//   0,abs,dis,cont,valid,single,-5000,0,3,10
//   ...
//   speed_no,speed
//   0,1000
#pragma once

#include <string>
#include <string_view>

#include "data/axis_data_set.h"
#include "interfaces/user_messages.h"

namespace axiora {

inline constexpr std::string_view kPositionCsvHeader =
    "step,coordinates,override,method,valid,mode,address,mcode,speed_no,dwell";
inline constexpr std::string_view kSpeedCsvHeader = "speed_no,speed";

// The largest table file that is read. The 300 steps of a position table take about 15 KB and the
// speeds 1.5 KB; quotes, blanks and empty lines of a spreadsheet stay far below this.
inline constexpr std::size_t kLargestTableFile = 1024 * 1024;

// The header and the 300 steps, step 0 first, every line ended by "\n". A step whose mode byte has
// no name shows "exception error" as the grid's fill does, and its mode cell stays empty.
std::string positionTableCsv(const PositionTable& table, UserMessages& messages);
// The header and the 128 speeds.
std::string speedTableCsv(const SpeedTable& table);

// Which rows a table file holds: every one (the whole table, as an export writes it), or only those
// to change (each row the file leaves out keeps the value it has).
enum class CsvRows { Every, Partial };

// Replaces the rows of the table with the lines of a CSV text. The text may begin with a byte-order
// mark, its lines may end in "\n" or "\r\n", blank lines are skipped and a field may be quoted
// ("abs", with "" for a quote inside). The first line must be the header; each further line names its
// step (0 to 299) or speed number (0 to 127) in its first field, each number at most once, in any
// order. With CsvRows::Every a file without a line for every step (speed number) is refused, naming
// the first one missing, so that a file cut short never clears the rest; with CsvRows::Partial the
// rows without a line keep their values. The choice columns take only their grid words. Then every
// row of the file is checked as O K of the editor checks it, with its messages, and on success its
// completion message is shown.
//
// On any failure one message is shown (naming the line, or the step or speed number) and the table
// is left exactly as it was. True when the table was changed. The command line's import and the
// editors' import both come here.
bool importPositionCsv(std::string_view csv, PositionTable& table, UserMessages& messages,
                       CsvRows rows = CsvRows::Every);
bool importSpeedCsv(std::string_view csv, SpeedTable& table, UserMessages& messages,
                    CsvRows rows = CsvRows::Every);

// True when the first line of `csvStart` (the beginning of a CSV text) is `header`; otherwise shows
// the import's message for a wrong header. Only the first line is looked at.
bool checkCsvHeader(std::string_view csvStart, std::string_view header, UserMessages& messages);

}  // namespace axiora
