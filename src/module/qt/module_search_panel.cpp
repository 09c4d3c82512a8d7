/*
 * Lists the serial ports in a tree, has them tried for a module and offers the ones that answered.
 * A search is handed to a line desk as two steps: the tries, which write into a shared result, and
 * an end step, which moves that result into the panel and fills the tree and the answer list.
 * Meanwhile searching_ keeps a second search from starting, and a progress dialog shows each try
 * and passes a cancel back. Using an answer only emits a signal with its port and path.
 */
#include "module/qt/module_search_panel.h"

#include <QPointer>
#include <QProgressBar>
#include <atomic>
#include <memory>

#include "line/qt/line_desk.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "resources/qt/qt_text.h"

namespace axiora {
namespace {

// The order must match the header labels set in the constructor. ColumnCount comes last and so
// equals the number of columns, 6.
enum Column { Device, Description, Manufacturer, SerialNumber, UsbIds, Module, ColumnCount };

QString pathText(AccessPath path) {
    return QString::fromStdString(std::string(searchPathText(path)));
}

QString outcomeText(const ProbeResult& probe) {
    return QString::fromStdString(probeText(probe));
}

// The progress dialog of a search, modal over the Comm Port dialog so that only Cancel reaches it.
// The tries run on the line; each step is carried to the dialog on the window's thread, and Cancel
// is noted for the search to read between its tries.
class DialogProgress final : public SearchProgress {
  public:
    DialogProgress(QWidget* parent, LineDesk& line) : line_(line) {
        dialog_ = new QProgressDialog(QString(), qtText(TextId::SearchCancel), 0, 1, parent);
        dialog_->setObjectName(QStringLiteral("searchProgress"));
        dialog_->setWindowTitle(qtText(TextId::SearchFind));
        dialog_->setWindowModality(Qt::WindowModal);
        dialog_->setMinimumDuration(0);
        // Left on, these two would hide or reset the dialog once the bar reaches its maximum; here
        // it stays until the search has ended and its owner deletes it.
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        QObject::connect(dialog_, &QProgressDialog::canceled, dialog_, [this] { cancelled_.store(true); });
        dialog_->show();
    }
    // The parent window may have deleted the dialog first; the QPointer is then null, and deleting
    // null does nothing.
    ~DialogProgress() override { delete dialog_.data(); }
    DialogProgress(const DialogProgress&) = delete;
    DialogProgress& operator=(const DialogProgress&) = delete;

    void trying(std::size_t step, std::size_t steps, const std::string& device, AccessPath path) override {
        // The arguments are captured by value, because the references are good only during this
        // call and the step may run after it.
        line_.toWindow([this, step, steps, device, path] {
            if (dialog_ == nullptr) {
                return;
            }
            // The maximum has to be set before the value: the bar starts with the range 0 to 1 and
            // ignores a value outside its range, so step 3 of 8 would not show.
            dialog_->setMaximum(static_cast<int>(steps));
            // A step without a device moves the bar and leaves the last label standing.
            if (!device.empty()) {
                dialog_->setLabelText(QString::fromStdString(
                    fillTexts(TextId::SearchTrying, {device, pathText(path).toStdString()})));
            }
            // The bar itself: the dialog's own setValue would run a nested event loop when modal.
            if (auto* bar = dialog_->findChild<QProgressBar*>()) {
                bar->setValue(static_cast<int>(step));
            }
        });
    }
    bool cancelled() override { return cancelled_.load(); }

  private:
    LineDesk& line_;
    QPointer<QProgressDialog> dialog_;
    // Set on the window's thread and read by the tries on the line, hence atomic.
    std::atomic<bool> cancelled_{false};
};

}  // namespace

CModuleSearchPanel::CModuleSearchPanel(ModuleSearchSite site, QWidget* parent)
    : QWidget(parent), site_(std::move(site)) {
    setObjectName(QStringLiteral("moduleSearch"));
    ports_ = new QTreeWidget(this);
    ports_->setObjectName(QStringLiteral("systemPorts"));
    ports_->setRootIsDecorated(false);
    ports_->setColumnCount(ColumnCount);
    ports_->setHeaderLabels({qtText(TextId::SearchColumnDevice), qtText(TextId::SearchColumnDescription),
                             qtText(TextId::SearchColumnManufacturer),
                             qtText(TextId::SearchColumnSerialNumber), qtText(TextId::SearchColumnUsbIds),
                             qtText(TextId::SearchColumnModule)});
    ports_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Four rows of ports in sight; more scroll.
    ports_->setMinimumHeight((ports_->fontMetrics().height() + 4) * 4 +
                             ports_->header()->sizeHint().height());

    find_ = new QPushButton(qtText(TextId::SearchFind), this);
    find_->setObjectName(QStringLiteral("findModule"));
    connect(find_, &QPushButton::clicked, this, &CModuleSearchPanel::findModule);

    answerList_ = new QListWidget(this);
    answerList_->setObjectName(QStringLiteral("answers"));
    answerList_->setMaximumHeight(answerList_->fontMetrics().height() * 5);
    use_ = new QPushButton(qtText(TextId::SearchUse), this);
    use_->setObjectName(QStringLiteral("useModule"));
    use_->setEnabled(false);
    connect(answerList_, &QListWidget::currentRowChanged, this,
            [this](int row) { use_->setEnabled(row >= 0); });
    connect(use_, &QPushButton::clicked, this, &CModuleSearchPanel::useChosen);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("searchStatus"));
    // Has to come after find_ and status_ are created, since listPorts sets both.
    listPorts(site_.ports);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(find_);
    buttons->addWidget(status_, 1);
    auto* answers = new QHBoxLayout;
    answers->addWidget(answerList_, 1);
    answers->addWidget(use_, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ports_);
    layout->addLayout(buttons);
    layout->addLayout(answers);
}

void CModuleSearchPanel::listPorts(const QList<SystemPort>& ports) {
    // The constructor passes site_.ports itself; the assignment is then a self-assignment, which
    // leaves the list as it was.
    site_.ports = ports;
    ports_->clear();
    for (const SystemPort& port : ports) {
        auto* item = new QTreeWidgetItem(ports_);
        item->setText(Device, port.device);
        item->setText(Description, port.description);
        item->setText(Manufacturer, port.manufacturer);
        item->setText(SerialNumber, port.serialNumber);
        item->setText(UsbIds, port.usbIds);
    }
    find_->setEnabled(!ports.isEmpty());
    status_->setText(ports.isEmpty() ? qtText(TextId::SearchNoPorts) : QString());
}

// Defined here, where LineDesk is a complete type: the header only declares it, and the unique_ptr
// member needs the full type to delete it.
CModuleSearchPanel::~CModuleSearchPanel() = default;

void CModuleSearchPanel::findModule() {
    if (searching_) {
        return;
    }
    if (site_.relist) {
        listPorts(site_.relist());
        // listPorts has already shown the message for an empty list and disabled the button, and
        // searching_ is not set yet, so nothing needs undoing.
        if (site_.ports.isEmpty()) {
            return;
        }
    }
    // The tries get their own copy of the device names, so they do not read the panel's list from
    // the line.
    std::vector<std::string> devices;
    for (const SystemPort& port : site_.ports) {
        devices.push_back(port.device.toStdString());
    }
    // Made when a search first needs it and kept for the later ones.
    if (site_.line == nullptr && ownLine_ == nullptr) {
        ownLine_ = std::make_unique<LineDesk>(false);
    }
    LineDesk& line = site_.line != nullptr ? *site_.line : *ownLine_;
    searching_ = true;
    find_->setEnabled(false);
    auto progress = std::make_shared<DialogProgress>(window(), line);
    // Shared by both steps: the tries fill it and the end step empties it, after findModule's own
    // variables may be gone.
    auto found = std::make_shared<SearchResult>();
    // The tries hold no share of the dialog: it goes on the window's thread, when they have ended.
    line.run([this, devices, steps = progress.get(),
              found] { *found = axiora::findModule(devices, site_.devicePorts, site_.clock, *steps); },
             [this, progress, found]() mutable {
                 // Gives up this closure's share of the progress dialog. If the end step runs
                 // before findModule has returned, the local share there keeps the dialog until it
                 // does.
                 progress.reset();
                 search_ = std::move(*found);
                 searching_ = false;
                 find_->setEnabled(true);
                 showResults();
             });
}

void CModuleSearchPanel::showResults() {
    for (int row = 0; row < ports_->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = ports_->topLevelItem(row);
        QStringList outcomes;
        // Probes are matched to rows by device name. A port tried on two paths has two probes, and
        // its row shows both outcomes joined by a semicolon.
        for (const ProbeResult& probe : search_.probes) {
            if (QString::fromStdString(probe.device) == item->text(Device)) {
                outcomes << outcomeText(probe);
            }
        }
        item->setText(Module, outcomes.join(QStringLiteral("; ")));
    }
    // Kept in the order in which the list is filled, so that a list row is also the index into
    // answers_; useChosen relies on this.
    answers_ = search_.answered();
    answerList_->clear();
    for (const ProbeResult& answer : answers_) {
        answerList_->addItem(QString::fromStdString(answer.device) + QStringLiteral(" - ") +
                             outcomeText(answer));
    }
    // A cancel decides the status text even when ports had answered before it; those answers are
    // still listed and can be used.
    if (search_.cancelled) {
        status_->setText(qtText(TextId::SearchCancelled));
    } else if (answers_.empty()) {
        status_->setText(qtText(TextId::SearchNothingFound));
    } else if (answers_.size() == 1) {
        status_->setText(qtText(TextId::SearchFoundOne));
    } else {
        status_->setText(qtFillText(TextId::SearchFoundSeveral, QString::number(answers_.size())));
    }
    // A single answer is offered at once; of several the user picks one.
    answerList_->setCurrentRow(answers_.size() == 1 ? 0 : -1);
    // The list emits no signal when its row stays the same, for example from -1 to -1, so the
    // button is set here as well.
    use_->setEnabled(answerList_->currentRow() >= 0);
}

void CModuleSearchPanel::useChosen() {
    const int row = answerList_->currentRow();
    if (row < 0 || row >= static_cast<int>(answers_.size())) {
        return;
    }
    const ProbeResult& answer = answers_[static_cast<std::size_t>(row)];
    emit moduleChosen(QString::fromStdString(answer.device), answer.path);
}

}  // namespace axiora
