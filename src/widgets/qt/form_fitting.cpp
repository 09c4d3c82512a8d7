#include "widgets/qt/form_fitting.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#include "widgets/qt/form_group_box.h"

namespace axiora {
namespace {

// Controls that start this close to an edge count as lying beyond it.
constexpr int kTolerance = 1;
// A widened control gets this much more than its text needs, so that the text does not touch what
// follows it.
constexpr int kSpare = 2;

bool isFrame(const QWidget* widget) {
    return qobject_cast<const CFormGroupBox*>(widget) != nullptr ||
           qobject_cast<const QGroupBox*>(widget) != nullptr;
}

QString frameTitle(const QWidget* widget) {
    if (const auto* box = qobject_cast<const QGroupBox*>(widget)) {
        return box->title();
    }
    if (const auto* box = qobject_cast<const CFormGroupBox*>(widget)) {
        return box->title();
    }
    return {};
}

QStringList textsOf(const QLabel* label, const QStringList& texts) {
    return texts.isEmpty() ? QStringList{label->text()} : texts;
}

// The room a label's text has: its contents less its margin and indent.
int labelTextWidth(const QLabel* label) {
    int indent = label->indent();
    if (indent < 0) {
        indent = label->frameWidth() > 0 ? label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    }
    return label->contentsRect().width() - 2 * label->margin() - indent;
}

// One direction of the form: x and widths, or y and heights.
struct Axis {
    std::function<int(const QRect&)> start;
    std::function<int(const QRect&)> extent;
    std::function<QRect(const QRect&, int)> moved;  // by a distance along the axis
    std::function<QRect(const QRect&, int)> grown;  // longer along the axis
};

const Axis kAcross{
    [](const QRect& r) { return r.x(); },
    [](const QRect& r) { return r.width(); },
    [](const QRect& r, int by) { return r.translated(by, 0); },
    [](const QRect& r, int by) { return r.adjusted(0, 0, by, 0); },
};

const Axis kDown{
    [](const QRect& r) { return r.y(); },
    [](const QRect& r) { return r.height(); },
    [](const QRect& r, int by) { return r.translated(0, by); },
    [](const QRect& r, int by) { return r.adjusted(0, 0, 0, by); },
};

// The form's direct children and the places they get; the widgets move only at the end.
class Layout {
  public:
    explicit Layout(QWidget* form) : form_(form) {
        for (QWidget* child : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!child->isWindow()) {
                widgets_.push_back(child);
                places_.push_back(child->geometry());
            }
        }
        // Which frame holds which widget is settled once, from the form as it was laid out: a control
        // widened past its frame's edge still belongs to that frame.
        for (std::size_t i = 0; i < places_.size(); ++i) {
            frames_.push_back(innermostFrame(i));
        }
    }

    const std::vector<QWidget*>& widgets() const { return widgets_; }
    QRect place(std::size_t i) const { return places_[i]; }

    // Lengthens widget `i` by `by` along `axis`: what lies beyond it in its frame moves along, and
    // the frames around it grow as far as their contents now reach.
    void lengthen(std::size_t i, int by, const Axis& axis) {
        if (by <= 0) {
            return;
        }
        const std::optional<std::size_t> frame = frames_[i];
        const int reachBefore = reach(frame, axis);
        const int end = axis.start(places_[i]) + axis.extent(places_[i]);
        for (std::size_t k = 0; k < places_.size(); ++k) {
            if (k == i || inside(k, i)) {
                continue;
            }
            const std::optional<std::size_t> unit = unitOf(k, frame);
            if (unit && *unit != i && axis.start(places_[*unit]) >= end - kTolerance) {
                places_[k] = axis.moved(places_[k], by);
            }
        }
        places_[i] = axis.grown(places_[i], by);
        const int growth = reach(frame, axis) - reachBefore;
        if (frame) {
            lengthenFrame(*frame, growth, axis);
        } else {
            formGrowth_ += std::max(growth, 0);
        }
    }

    // Moves the widgets and sizes the form.
    void apply(const Axis& axis) {
        for (std::size_t k = 0; k < widgets_.size(); ++k) {
            if (widgets_[k]->geometry() != places_[k]) {
                widgets_[k]->setGeometry(places_[k]);
            }
        }
        if (formGrowth_ > 0) {
            const QRect grown = axis.grown(QRect(QPoint(), form_->size()), formGrowth_);
            if (form_->minimumSize() == form_->maximumSize()) {
                form_->setFixedSize(grown.size());
            } else {
                form_->resize(grown.size());
                form_->setMinimumSize(form_->minimumSize().expandedTo(grown.size()));
            }
        }
        formGrowth_ = 0;
    }

  private:
    // Frames keep the edge they shared with a frame beside them.
    void lengthenFrame(std::size_t frame, int by, const Axis& axis) {
        if (by <= 0) {
            return;
        }
        const int end = axis.start(places_[frame]) + axis.extent(places_[frame]);
        std::vector<std::size_t> aligned;
        for (std::size_t k = 0; k < places_.size(); ++k) {
            if (k != frame && isFrame(widgets_[k]) && frames_[k] == frames_[frame] &&
                std::abs(axis.start(places_[k]) + axis.extent(places_[k]) - end) <= kTolerance) {
                aligned.push_back(k);
            }
        }
        lengthen(frame, by, axis);
        for (const std::size_t k : aligned) {
            const int gap = axis.start(places_[frame]) + axis.extent(places_[frame]) -
                            (axis.start(places_[k]) + axis.extent(places_[k]));
            if (gap > 0) {
                lengthen(k, gap, axis);
            }
        }
    }

    std::optional<std::size_t> innermostFrame(std::size_t i) const {
        std::optional<std::size_t> best;
        for (std::size_t k = 0; k < places_.size(); ++k) {
            if (k != i && isFrame(widgets_[k]) && places_[k].contains(places_[i]) &&
                (!best || places_[*best].contains(places_[k]))) {
                best = k;
            }
        }
        return best;
    }

    // Whether widget `k` lies, at any depth, in frame `frame`.
    bool inside(std::size_t k, std::size_t frame) const {
        for (std::optional<std::size_t> up = frames_[k]; up; up = frames_[*up]) {
            if (*up == frame) {
                return true;
            }
        }
        return false;
    }

    // What stands for widget `k` among the things that lie directly in `frame` (the form when none):
    // `k` itself, or the frame around it that lies directly there; none when `k` is elsewhere.
    std::optional<std::size_t> unitOf(std::size_t k, std::optional<std::size_t> frame) const {
        std::size_t unit = k;
        while (frames_[unit] != frame) {
            if (!frames_[unit]) {
                return std::nullopt;
            }
            unit = *frames_[unit];
        }
        return unit;
    }

    // How far the things that lie directly in `frame` (or in the form) reach along the axis.
    int reach(std::optional<std::size_t> frame, const Axis& axis) const {
        int far = 0;
        for (std::size_t k = 0; k < places_.size(); ++k) {
            if (frames_[k] == frame) {
                far = std::max(far, axis.start(places_[k]) + axis.extent(places_[k]));
            }
        }
        return far;
    }

    QWidget* form_;
    std::vector<QWidget*> widgets_;
    std::vector<QRect> places_;
    std::vector<std::optional<std::size_t>> frames_;  // the frame each widget lies in directly
    int formGrowth_ = 0;
};

}  // namespace

int widthShortfall(const QWidget* control, const QStringList& texts) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        if (label->wordWrap()) {
            return 0;
        }
        int widest = 0;
        for (const QString& text : textsOf(label, texts)) {
            widest = std::max(widest, label->fontMetrics().size(0, text).width());
        }
        return std::max(0, widest - labelTextWidth(label));
    }
    if (qobject_cast<const QCheckBox*>(control) != nullptr ||
        qobject_cast<const QRadioButton*>(control) != nullptr) {
        return std::max(0, control->sizeHint().width() - control->width());
    }
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.rect = button->rect();
        const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QString caption = QString(button->text()).remove(QLatin1Char('&'));
        // Two pixels a side for the focus frame drawn around the caption.
        return std::max(0, button->fontMetrics().horizontalAdvance(caption) + 4 - room.width());
    }
    const QString title = frameTitle(control);
    if (!title.isEmpty()) {
        const QFontMetrics metrics = control->fontMetrics();
        return std::max(0,
                        metrics.horizontalAdvance(title) + 4 * metrics.averageCharWidth() - control->width());
    }
    return 0;
}

int heightShortfall(const QWidget* control, const QStringList& texts) {
    const auto* label = qobject_cast<const QLabel*>(control);
    if (label == nullptr || !label->wordWrap()) {
        return 0;
    }
    const QRect room =
        label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    int tallest = 0;
    for (const QString& text : textsOf(label, texts)) {
        const QRect needed = label->fontMetrics().boundingRect(
            QRect(0, 0, room.width(), 100000), int(label->alignment()) | Qt::TextWordWrap, text);
        tallest = std::max(tallest, needed.height());
    }
    return std::max(0, tallest - room.height());
}

void compactFormHeight(QWidget* form, int height) {
    const int excess = form->height() - height;
    if (excess <= 0) {
        return;
    }
    // What the rows take down the form: the controls, and the caption band and bottom line of frames.
    std::vector<std::pair<int, int>> taken;
    const auto children = form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const QWidget* child : children) {
        if (child->isWindow()) {
            continue;
        }
        const QRect place = child->geometry();
        if (isFrame(child)) {
            const int caption = frameTitle(child).isEmpty() ? 2 : child->fontMetrics().height();
            taken.emplace_back(place.top(), place.top() + caption);
            taken.emplace_back(place.bottom() - 2, place.bottom() + 1);
        } else {
            taken.emplace_back(place.top(), place.bottom() + 1);
        }
    }
    std::sort(taken.begin(), taken.end());
    // The empty bands between them, and how much each can give.
    constexpr int kSmallestGap = 3;
    struct Band {
        int top;
        int bottom;
    };
    std::vector<Band> bands;
    int reached = 0;
    for (const auto& [top, bottom] : taken) {
        if (top > reached) {
            bands.push_back({reached, top});
        }
        reached = std::max(reached, bottom);
    }
    int spare = 0;
    for (const Band& band : bands) {
        spare += std::max(0, band.bottom - band.top - kSmallestGap);
    }
    if (spare <= 0) {
        return;
    }
    // Each band gives its share of the excess (all it can spare when that is not enough), the shares
    // rounded so that together they make the whole; y moves up by what the bands above it give.
    const int reduction = std::min(excess, spare);
    std::vector<int> gives;
    int sparedSoFar = 0;
    int givenSoFar = 0;
    for (const Band& band : bands) {
        sparedSoFar += std::max(0, band.bottom - band.top - kSmallestGap);
        const int given = int(static_cast<long long>(sparedSoFar) * reduction / spare);
        gives.push_back(given - givenSoFar);
        givenSoFar = given;
    }
    const auto moved = [&](int y) {
        int up = 0;
        for (std::size_t b = 0; b < bands.size(); ++b) {
            if (y >= bands[b].bottom) {
                up += gives[b];
            } else if (y > bands[b].top) {
                up += std::min(gives[b], y - bands[b].top);
            }
        }
        return y - up;
    };
    for (QWidget* child : children) {
        if (child->isWindow()) {
            continue;
        }
        const QRect place = child->geometry();
        const int top = moved(place.top());
        const int bottom = isFrame(child) ? moved(place.bottom() + 1) : top + place.height();
        child->setGeometry(place.x(), top, place.width(), bottom - top);
    }
    const int low = moved(form->height());
    if (form->minimumSize() == form->maximumSize()) {
        form->setFixedHeight(low);
    } else {
        form->resize(form->width(), low);
    }
}

FormFitter::FormFitter(QWidget* form) : form_(form) {}

void FormFitter::addTexts(QLabel* label, const QStringList& texts) {
    texts_[label] += texts;
}

void FormFitter::fit() {
    // Across first, from the left, so that each control is widened where it then stands; then down.
    for (const auto& [axis, shortfall] :
         {std::pair{&kAcross, &widthShortfall}, std::pair{&kDown, &heightShortfall}}) {
        Layout layout(form_);
        std::vector<std::size_t> order(layout.widgets().size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return axis->start(layout.place(a)) < axis->start(layout.place(b));
        });
        for (const std::size_t i : order) {
            QWidget* widget = layout.widgets()[i];
            auto* label = qobject_cast<QLabel*>(widget);
            const QStringList more = label != nullptr ? texts_.value(label) : QStringList();
            const QStringList texts =
                more.isEmpty() || label == nullptr ? more : QStringList{label->text()} + more;
            // A frame may have grown around its contents already.
            const QRect actual = widget->geometry();
            const int grown = axis->extent(layout.place(i)) - axis->extent(actual);
            const int lacking = shortfall(widget, texts);
            layout.lengthen(i, lacking > 0 ? lacking + kSpare - grown : 0, *axis);
        }
        layout.apply(*axis);
    }
}

}  // namespace axiora
