// The File menu's recent files: up to four items ("&1 /home/ann/machine.pls", newest first) between
// two separators before "Exit", kept in the profile as soon as the list changes. Choosing one asks
// the main window to open that file; a file that could not be opened leaves the list.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>

#include "app/recent_files.h"

class QAction;
class QMenu;

namespace axiora {

class RecentFilesMenu : public QObject {
    Q_OBJECT

  public:
    // Puts the items into `menu` before `before`, filled from the profile.
    RecentFilesMenu(QMenu& menu, QAction* before, QObject* parent = nullptr);

    QStringList files() const { return files_; }
    // A file was opened or saved under this full path.
    void note(const QString& file);
    // A listed file could not be opened.
    void forget(const QString& file);
    // The items follow the enable rule of Open.
    void setEnabled(bool enabled);

    // The item of the n-th entry (0 the newest); the ids follow the framework's recent-file commands.
    QAction* item(std::size_t n) const { return items_.at(n); }

  signals:
    void openRequested(const QString& file);

  private:
    // A new list: shown, and kept in the profile.
    void show(const QStringList& files);
    void showItems();

    std::array<QAction*, kRecentFileCount> items_{};
    QAction* separator_ = nullptr;
    QStringList files_;
};

}  // namespace axiora
