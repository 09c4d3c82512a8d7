/*
 * Converts between flat text and lists or rows of strings, keeping no state between calls. Choice
 * lists and pasted tables go through the same line splitter, so both treat line breaks alike.
 * Formatting and parsing each pad short rows to the widest one.
 */
#include "editors/grid_text.h"

#include <algorithm>

namespace axiora {
namespace {

// The lines of a text, each without its "\n" or "\r\n"; a final line break ends the last line and
// does not open an empty one.
std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // An empty text never enters the loop and gives no lines, while "a\n\nb" gives "a", "" and
    // "b": empty lines in the middle are kept.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const bool broken = end != std::string_view::npos;
        if (!broken) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        // A "\r" is dropped only in front of a "\n"; one that ends an unbroken last line stays in
        // it.
        if (broken && !line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

}  // namespace

std::vector<std::string> splitChoiceList(std::string_view list) {
    return splitLines(list);
}

bool isChoiceOf(std::string_view list, std::string_view text) {
    const std::vector<std::string> items = splitChoiceList(list);
    return std::find(items.begin(), items.end(), text) != items.end();
}

std::string captionLines(std::string_view header) {
    std::string out;
    out.reserve(header.size());
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (header[i] == '\r') {
            out += '\n';
            // Skips the "\n" of a pair, which would otherwise count as a second break.
            if (i + 1 < header.size() && header[i + 1] == '\n') {
                ++i;
            }
        } else {
            out += header[i];
        }
    }
    while (!out.empty() && out.back() == '\n') {
        out.pop_back();
    }
    return out;
}

std::string formatTabSeparated(const CellRange& range) {
    std::size_t width = 0;
    for (const auto& row : range) {
        width = std::max(width, row.size());
    }
    std::string out;
    for (const auto& row : range) {
        for (std::size_t c = 0; c < width; ++c) {
            if (c > 0) {
                out += '\t';
            }
            // A short row still gets its tabs: at width 3 a row holding only "a" becomes
            // "a\t\t\n".
            if (c < row.size()) {
                for (const char ch : row[c]) {
                    out += (ch == '\t' || ch == '\n' || ch == '\r') ? ' ' : ch;
                }
            }
        }
        out += '\n';
    }
    return out;
}

CellRange parseTabSeparated(std::string_view text) {
    CellRange range;
    std::size_t width = 0;
    for (const std::string& line : splitLines(text)) {
        std::vector<std::string> cells;
        std::size_t start = 0;
        while (true) {
            const std::size_t tab = line.find('\t', start);
            // What follows the last tab is a cell even when empty, so "a\t" gives two cells and an
            // empty line gives one.
            if (tab == std::string::npos) {
                cells.push_back(line.substr(start));
                break;
            }
            cells.push_back(line.substr(start, tab - start));
            start = tab + 1;
        }
        width = std::max(width, cells.size());
        range.push_back(std::move(cells));
    }
    // Padding waits until every row is read, since the widest may come last.
    for (auto& row : range) {
        row.resize(width);
    }
    return range;
}

}  // namespace axiora
