/*
 * Checks a recorded page by plain geometry. The draw list is first sorted into text boxes, row
 * boxes and rules; only then are they compared, so the order of drawing does not matter. Edges
 * count differently by check: two texts may share an edge, while a rule that only touches a text
 * is a fault. The document check runs the page check on each page, and textRows works on its own
 * from the text positions.
 */
#include "support/page_geometry.h"

#include <algorithm>
#include <map>

namespace axiora::test {
namespace {

struct Box {
    int left;
    int top;
    int right;
    int bottom;
};

struct Segment {
    int x1;
    int y1;
    int x2;
    int y2;
};

std::string show(const DrawOp& op) {
    return describe(op);
}

// Closed ranges that share a point.
bool meet(int a1, int a2, int b1, int b2) {
    // The later start must not lie past the earlier end: 0..10 and 10..20 give 10 <= 10 and meet,
    // 0..10 and 11..20 do not. The ends of a range may come in either order.
    return std::max(std::min(a1, a2), std::min(b1, b2)) <= std::min(std::max(a1, a2), std::max(b1, b2));
}

bool segmentTouches(const Segment& s, const Box& b) {
    if (s.x1 == s.x2) {
        return s.x1 >= b.left && s.x1 <= b.right && meet(s.y1, s.y2, b.top, b.bottom);
    }
    if (s.y1 == s.y2) {
        return s.y1 >= b.top && s.y1 <= b.bottom && meet(s.x1, s.x2, b.left, b.right);
    }
    // The layouts draw no slanted line; treat one as its bounding box.
    return meet(s.x1, s.x2, b.left, b.right) && meet(s.y1, s.y2, b.top, b.bottom);
}

// Shared edges count as inside, so a box as large as the outer one fits.
bool inside(const Box& inner, const Box& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

}  // namespace

std::vector<std::string> pageGeometryFaults(const RecordedPage& page, const PrintFont& font, PageArea area) {
    std::vector<std::string> faults;
    // The pointers refer to elements of `page`, which stays unchanged during the call.
    std::vector<std::pair<Box, const DrawOp*>> texts;
    std::vector<Box> rowBoxes;
    std::vector<Segment> rules;
    const Box paper{0, 0, area.width, area.height};

    for (const DrawOp& op : page) {
        switch (op.kind) {
            case DrawOp::Kind::Text: {
                const int width = scaledLength(font.textWidth(op.text), op.fontScale);
                const int height = scaledLength(font.metrics().height, op.fontScale);
                texts.push_back({Box{op.x1, op.y1, op.x1 + width, op.y1 + height}, &op});
                break;
            }
            case DrawOp::Kind::Rectangle:
                rowBoxes.push_back(Box{op.x1, op.y1, op.x2, op.y2});
                // The four sides also count as rules, so a text that touches its own row's border
                // is reported, although inside() accepts it.
                rules.push_back({op.x1, op.y1, op.x2, op.y1});
                rules.push_back({op.x1, op.y2, op.x2, op.y2});
                rules.push_back({op.x1, op.y1, op.x1, op.y2});
                rules.push_back({op.x2, op.y1, op.x2, op.y2});
                break;
            case DrawOp::Kind::Line:
                rules.push_back({op.x1, op.y1, op.x2, op.y2});
                break;
        }
    }

    // The ends are put in order first, because inside() expects left <= right and top <= bottom; a
    // line drawn from x 50 to x 10 would otherwise be misjudged.
    for (const Segment& s : rules) {
        if (!inside(
                Box{std::min(s.x1, s.x2), std::min(s.y1, s.y2), std::max(s.x1, s.x2), std::max(s.y1, s.y2)},
                paper)) {
            faults.push_back("rule off the printable area: " + std::to_string(s.x1) + "," +
                             std::to_string(s.y1) + " " + std::to_string(s.x2) + "," + std::to_string(s.y2));
        }
    }
    // Without a rectangle this is the bottom of the area, so a text that starts above that is
    // spared the row check.
    const int tableTop =
        rowBoxes.empty() ? area.height
                         : std::min_element(rowBoxes.begin(), rowBoxes.end(), [](const Box& a, const Box& b) {
                               return a.top < b.top;
                           })->top;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Box& box = texts[i].first;
        const auto& op = texts[i].second;
        if (!inside(box, paper)) {
            faults.push_back("off the printable area: " + show(*op));
        }
        // Starting at i + 1 reports each pair once. The strict comparisons let texts at 0..50 and
        // 50..90 stand side by side.
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const Box& other = texts[j].first;
            if (box.left < other.right && other.left < box.right && box.top < other.bottom &&
                other.top < box.bottom) {
                faults.push_back("over another text: " + show(*op) + " and " + show(*texts[j].second));
            }
        }
        for (const Segment& s : rules) {
            if (segmentTouches(s, box)) {
                faults.push_back("rule through a text: " + show(*op));
                // One crossing rule is enough: a text gets a single line of this kind however many
                // rules touch it.
                break;
            }
        }
        // A text that starts above the topmost row, such as a heading, is exempt. One that starts
        // lower must fit whole into a single row, so a text across two rows or below the table is
        // reported.
        if (box.top >= tableTop && std::none_of(rowBoxes.begin(), rowBoxes.end(),
                                                [&](const Box& row) { return inside(box, row); })) {
            faults.push_back("outside every row of the table: " + show(*op));
        }
    }
    return faults;
}

std::vector<std::string> documentGeometryFaults(const RecordingCanvas& canvas) {
    std::vector<std::string> faults;
    for (std::size_t n = 0; n < canvas.pages().size(); ++n) {
        for (const std::string& fault :
             pageGeometryFaults(canvas.pages()[n], canvas.font(), canvas.printableArea())) {
            faults.push_back("page " + std::to_string(n + 1) + ": " + fault);
        }
    }
    return faults;
}

std::vector<std::vector<std::string>> textRows(const RecordedPage& page) {
    // The map sorts the rows by y. Only equal values share a row: texts at 100 and 101 make two.
    std::map<int, std::vector<std::pair<int, std::string>>> byY;
    for (const DrawOp& op : page) {
        if (op.kind == DrawOp::Kind::Text) {
            byY[op.y1].push_back({op.x1, op.text});
        }
    }
    std::vector<std::vector<std::string>> rows;
    for (auto& [y, texts] : byY) {
        // Texts at the same x keep the order in which they were drawn.
        std::stable_sort(texts.begin(), texts.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> row;
        for (const auto& entry : texts) {
            row.push_back(entry.second);
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace axiora::test
