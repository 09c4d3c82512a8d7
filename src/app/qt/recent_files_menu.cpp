/*
 * Creates a fixed set of menu actions once and afterwards only relabels, shows or hides them. The
 * constructor fills the list from the profile; later changes come through note and forget, which
 * pass the edited list to show. Choosing an item emits openRequested and leaves the list as it is
 * until note or forget is called.
 */
#include "app/qt/recent_files_menu.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <string>
#include <vector>

#include "platform/qt/profile.h"

namespace axiora {
namespace {

constexpr int kFirstRecentFileCommand = 57616;

std::vector<std::string> plain(const QStringList& files) {
    std::vector<std::string> list;
    for (const QString& file : files) {
        list.push_back(file.toStdString());
    }
    return list;
}

QStringList qtList(const std::vector<std::string>& files) {
    QStringList list;
    for (const std::string& file : files) {
        list << QString::fromStdString(file);
    }
    return list;
}

}  // namespace

RecentFilesMenu::RecentFilesMenu(QMenu& menu, QAction* before, QObject* parent) : QObject(parent) {
    menu.insertSeparator(before);
    for (std::size_t n = 0; n < items_.size(); ++n) {
        auto* action = new QAction(this);
        action->setObjectName(QString::number(kFirstRecentFileCommand + static_cast<int>(n)));
        // The position is captured, not the name, so an item opens whatever file stands there when
        // chosen; the check covers an item beyond the end of a shorter list.
        connect(action, &QAction::triggered, this, [this, n] {
            if (n < static_cast<std::size_t>(files_.size())) {
                emit openRequested(files_[static_cast<qsizetype>(n)]);
            }
        });
        menu.insertAction(before, action);
        items_[n] = action;
    }
    separator_ = menu.insertSeparator(before);
    files_ = Profile().readRecentFiles();
    showItems();
}

void RecentFilesMenu::note(const QString& file) {
    show(qtList(withRecentFile(plain(files_), file.toStdString())));
}

void RecentFilesMenu::forget(const QString& file) {
    show(qtList(withoutRecentFile(plain(files_), file.toStdString())));
}

void RecentFilesMenu::setEnabled(bool enabled) {
    for (QAction* action : items_) {
        action->setEnabled(enabled);
    }
}

void RecentFilesMenu::show(const QStringList& files) {
    // Noting the file that is already newest gives an equal list, which ends here without a
    // profile write.
    if (files == files_) {
        return;
    }
    files_ = files;
    showItems();
    Profile profile;
    profile.writeRecentFiles(files_);
    profile.sync();
}

void RecentFilesMenu::showItems() {
    for (std::size_t n = 0; n < items_.size(); ++n) {
        const auto at = static_cast<qsizetype>(n);
        const bool listed = at < files_.size();
        items_[n]->setVisible(listed);
        if (listed) {
            QString shown = QDir::toNativeSeparators(files_[at]);
            // A single & would mark a shortcut letter, so "R&D.pls" is set as "R&&D.pls".
            shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
            // The number goes in first, so a "%1" inside the path is not taken for a placeholder.
            items_[n]->setText(QStringLiteral("&%1 %2").arg(n + 1).arg(shown));
            items_[n]->setStatusTip(QDir::toNativeSeparators(files_[at]));
        }
    }
    separator_->setVisible(!files_.isEmpty());
}

}  // namespace axiora
