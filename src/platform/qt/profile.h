// The user's profile: the COM port number and the placements of the main window, the command panel
// and the two monitor panes, and the File menu's recent files, kept between runs under the organisation
// "Local AppWizard-Generated Applications" and the application title "Motara". All values are integers.
#pragma once

#include <QRect>
#include <QSettings>
#include <QStringList>
#include <array>

#include "platform/profile_names.h"

namespace axiora {

// The eleven fields of a window placement, in the order they are written.
struct WindowPlacement {
    int length = 0;
    int flags = 0;
    int showCmd = 0;
    int minX = 0;
    int minY = 0;
    int maxX = 0;
    int maxY = 0;
    int left = 0;
    int top = 0;
    int right = 0;  // inclusive, as QRect::right()
    int bottom = 0;

    bool operator==(const WindowPlacement&) const = default;

    QRect normalRect() const { return QRect(QPoint(left, top), QPoint(right, bottom)); }
    // right - left + 1: the saved width of a pane.
    int width() const { return right - left + 1; }
};

inline constexpr int kPlacementLength = 44;
inline constexpr int kShowNormal = 1;
inline constexpr int kShowMinimized = 2;
inline constexpr int kShowMaximized = 3;
inline constexpr int kRestoreToMaximized = 2;  // flags bit: a minimised window comes back maximised

inline constexpr std::array<const char*, 11> kPlacementKeys{"length",
                                                            "flags",
                                                            "showCmd",
                                                            "ptMinPositionx",
                                                            "ptMinPositiony",
                                                            "ptMaxPositionx",
                                                            "ptMaxPositiony",
                                                            "rcNormalPositionleft",
                                                            "rcNormalPositiontop",
                                                            "rcNormalPositionright",
                                                            "rcNormalPositionbottom"};

inline constexpr const char* kFrameSection = "ENV";
inline constexpr const char* kPanelSection = "DLG";
inline constexpr const char* kXViewSection = "XVIEW";
inline constexpr const char* kYViewSection = "YVIEW";
// The recent files, "File1" the newest: texts, the one section that holds no integers.
inline constexpr const char* kRecentFileSection = "Recent File List";

// A placement as written at close: length 44, the given show command and flags, no minimised or
// maximised position (-1), and the window's normal rectangle.
WindowPlacement placementFromRect(const QRect& normal, int showCmd, int flags);

class Profile {
  public:
    // The profile of this user, under the program's organisation and application names.
    Profile();

    int readInt(const char* section, const char* key, int fallback) const;
    void writeInt(const char* section, const char* key, int value);

    // "length" falls back to `lengthDefault`, every other key to `otherDefault`.
    WindowPlacement readPlacement(const char* section, int lengthDefault, int otherDefault) const;
    void writePlacement(const char* section, const WindowPlacement& placement);

    // The port index of "COMM"/"PORTNO"; an index outside "COM1".."COM4" falls back to the default.
    int readPortIndex() const;
    void writePortIndex(int index);

    // The recent files, newest first, cleaned of empty names and repeats (at most four).
    QStringList readRecentFiles() const;
    void writeRecentFiles(const QStringList& files);

    // Pushes what was written to the store.
    void sync();

  private:
    QSettings settings_;
};

}  // namespace axiora
