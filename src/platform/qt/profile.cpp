/*
 * Keeps integers, window placements and the recent-file list in one per-user QSettings store, each
 * value under a "section/key" name. Placements and the port index pass through readInt() and
 * writeInt(), so a missing or unreadable number becomes the caller's fallback; recent files go to
 * the store directly as strings. Values are checked or cleaned on reading, not on writing. Writes
 * can stay in memory until sync() or until QSettings flushes them itself.
 */
#include "platform/qt/profile.h"

#include <QString>
#include <string>
#include <vector>

#include "app/recent_files.h"
#include "resources/strings.h"

namespace axiora {
namespace {

QString keyOf(const char* section, const char* key) {
    return QStringLiteral("%1/%2").arg(QLatin1String(section), QLatin1String(key));
}

// "File1" .. "File4" of the recent-file section.
QString recentFileKey(std::size_t number) {
    return QStringLiteral("%1/File%2").arg(QLatin1String(kRecentFileSection)).arg(number);
}

QString organisation() {
    return QString::fromLatin1(kProfileOrganisation);
}

QString application() {
    const std::string_view title = text(TextId::AppTitle);
    // A string_view need not end in a null, so its size goes along.
    return QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
}

}  // namespace

WindowPlacement placementFromRect(const QRect& normal, int showCmd, int flags) {
    WindowPlacement placement;
    placement.length = kPlacementLength;
    placement.flags = flags;
    placement.showCmd = showCmd;
    placement.minX = -1;
    placement.minY = -1;
    placement.maxX = -1;
    placement.maxY = -1;
    placement.left = normal.left();
    placement.top = normal.top();
    // QRect's right and bottom are inclusive: a rectangle at x 0, 640 wide, stores right 639, and
    // width() gives 640 again.
    placement.right = normal.right();
    placement.bottom = normal.bottom();
    return placement;
}

Profile::Profile()
    : settings_(QSettings::NativeFormat, QSettings::UserScope, organisation(), application()) {}

int Profile::readInt(const char* section, const char* key, int fallback) const {
    bool ok = false;
    // `ok` tells a stored 0, which is returned, from a missing or non-numeric value, which gives
    // the fallback.
    const int value = settings_.value(keyOf(section, key)).toInt(&ok);
    return ok ? value : fallback;
}

void Profile::writeInt(const char* section, const char* key, int value) {
    settings_.setValue(keyOf(section, key), value);
}

WindowPlacement Profile::readPlacement(const char* section, int lengthDefault, int otherDefault) const {
    std::array<int, kPlacementKeys.size()> values{};
    for (std::size_t i = 0; i < kPlacementKeys.size(); ++i) {
        values[i] = readInt(section, kPlacementKeys[i], i == 0 ? lengthDefault : otherDefault);
    }
    // Filled by position: kPlacementKeys, the members of WindowPlacement and the array in
    // writePlacement() must keep the same order, or values land in the wrong fields without a
    // compile error.
    return {values[0], values[1], values[2], values[3], values[4], values[5],
            values[6], values[7], values[8], values[9], values[10]};
}

void Profile::writePlacement(const char* section, const WindowPlacement& placement) {
    const std::array<int, kPlacementKeys.size()> values{placement.length, placement.flags, placement.showCmd,
                                                        placement.minX,   placement.minY,  placement.maxX,
                                                        placement.maxY,   placement.left,  placement.top,
                                                        placement.right,  placement.bottom};
    for (std::size_t i = 0; i < kPlacementKeys.size(); ++i) {
        writeInt(section, kPlacementKeys[i], values[i]);
    }
}

int Profile::readPortIndex() const {
    const int index = readInt(kCommSection, kPortKey, kDefaultPortIndex);
    // Indexes 0 to 3 stand for COM1 to COM4; a stored 4 or -1 gives the default.
    return index >= 0 && index <= 3 ? index : kDefaultPortIndex;
}

void Profile::writePortIndex(int index) {
    writeInt(kCommSection, kPortKey, index);
}

QStringList Profile::readRecentFiles() const {
    std::vector<std::string> stored;
    for (std::size_t i = 1; i <= kRecentFileCount; ++i) {
        // A missing entry reads as an empty string, which recentFilesFrom() drops.
        stored.push_back(settings_.value(recentFileKey(i)).toString().toStdString());
    }
    QStringList files;
    for (const std::string& file : recentFilesFrom(stored)) {
        files << QString::fromStdString(file);
    }
    return files;
}

void Profile::writeRecentFiles(const QStringList& files) {
    for (std::size_t i = 1; i <= kRecentFileCount; ++i) {
        const auto at = static_cast<qsizetype>(i - 1);
        if (at < files.size()) {
            settings_.setValue(recentFileKey(i), files[at]);
        } else {
            // With two files, File3 and File4 are removed, so names from an earlier, longer list
            // do not come back.
            settings_.remove(recentFileKey(i));
        }
    }
}

void Profile::sync() {
    settings_.sync();
}

}  // namespace axiora
