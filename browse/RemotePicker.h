// The state of the sofa pickers (media and subtitles), kept for the whole run so that a picker opens
// where the last one was: the drives, the listing of the current folder and the rules for moving
// through them with the few keys a remote control sends.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <atomic>

namespace qv {

struct TPickerDrive {
    QString Root;  // mount point, ending in '/'
    QChar Type;    // 'H' fixed disk, 'U' removable or network, 'D' optical disc
};

// The pickers' eighteen colours: one per pixel down the first column of the skin's "Color.FOD_TV"
// picture; rows the skin does not give keep the program's own dark look.
struct TPickerPalette {
    enum Row {
        TextUnderCur,
        TextDirs,
        TextFiles,
        ActiveCurBg,
        InactiveCurBg,
        ActiveFilesPanelBg,
        ActiveDrivesPanelBg,
        InActiveFilesPanelBg,
        InActiveDrivesPanelBg,
        BottomBg,
        ButtonsBg,
        ButtonsText,
        ButtonsBgOnMouseEnter,
        CaptionBg,
        CaptionText,
        DrivesHDD,
        DrivesUSB,
        DrivesDVD,
        Count
    };
    static TPickerPalette FromImage(const QImage& skinImage);
    const QColor& operator[](Row r) const { return Colors[r]; }
    // The colour of a drive row by its type letter.
    QColor DriveColor(QChar type) const;

    std::array<QColor, Count> Colors;
};

class TRemotePickerState {
public:
    // The folders of a listing first (the parent entry ".." at the top, except at the root), sorted
    // without regard to case, then the files the mask takes (whole extensions, any case; an empty mask
    // takes every file) in name order. Safe on any thread: `seen` counts the entries looked at so far,
    // and once `stop` turns true the listing ends early with what it has.
    static QStringList FindInFolder(const QString& folder, const QString& mask,
                                    const std::atomic_bool* stop = nullptr, std::atomic_int* seen = nullptr);
    // The mounted file systems a user picks media from: the root, the home folder and removable media.
    static QList<TPickerDrive> MountedDrives();

    // Goes to a folder; "<folder>/.." goes up and selects the folder left. Going to the folder shown
    // already lists it again. The listing is then Pending() until Listed hands it in (it may take a
    // while: the listing is made apart, by FindInFolder). The number of this listing.
    quint64 ChangeCurrPath(const QString& newPath);
    quint64 Up() { return ChangeCurrPath(CurrPath + ".."); }
    // The listing of that number; one made for an earlier move is dropped (false).
    bool Listed(quint64 listing, const QStringList& files);
    bool Pending() const { return FPending; }
    void SelectFile(int row);
    // Selects the drive and goes to its root (the number of that listing).
    quint64 SelectDrive(int row);
    QString SelectedEntry() const {
        return FileRow >= 0 && FileRow < Files.size() ? Files[FileRow] : QString();
    }
    static bool IsParentEntry(const QString& entry) { return entry.endsWith("/.."); }
    // The row's text: the last component, folders in square brackets.
    static QString RowText(const QString& entry);
    // The drive whose root holds a folder (the longest matching root); -1 when none.
    int DriveOf(const QString& folder) const;

    QList<TPickerDrive> Drives;
    QStringList Files;
    QString CurrPath;  // ends in '/'; empty before the first opening
    QString Mask;
    int FileRow = 0;
    int DriveRow = 0;

private:
    quint64 FListing = 0;
    bool FPending = false;
    QString FLeft;  // the folder gone up from, selected once the listing comes
};

}  // namespace qv
