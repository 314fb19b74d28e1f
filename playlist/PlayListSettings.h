// The settings the playlist, its grid and its windows act on: plain checked values, handed over by the
// running program whenever its settings are loaded or changed. The defaults are those of a list that has
// not been given any.
#pragma once

#include <QString>

struct TPlayListSettings {
    // Adding entries
    bool ExtPrecise = true;   // a file's type by its extension only
    bool AddDoublet = false;  // the same file may be added twice
    bool ProcessAudioFiles = false;
    bool NumberSearch = false;      // similar files by the number in their names
    int SearchForSimilarFiles = 0;  // 0 off, 1 on open, 2 at the end of the file
    int TypSearch = 1;              // 0..2
    int SortFilesOnAdd = 0;
    int TypLoad = 0;  // how a list file is loaded: 0 adds to the playlist
    bool ProcessNetM3UPLS = false;
    bool EraseOnExit = false;
    bool NotDeletePlayFile = false;  // the playing file is kept when entries are deleted
    bool ReadHashOnAdd = false;
    int UseBytes = 32000;          // bytes of a file read for its hash
    int ConnectTimeoutMs = 5000;   // probing a link
    bool AdvancedFolders = false;  // the folder panel is on
    bool CheckMissingAtStart = false;
    bool CheckMissingByTimer = false;
    bool CheckMissingOnListOpen = false;  // a list file opened starts the check as well
    // Titles
    bool Tags = false;  // titles from the files' tags
    bool CaptionFromTags = false;
    QString CaptionTagFmt = QStringLiteral("%IF(%A, %A - %T, %T)");
    QString PlaylistTagFmt = QStringLiteral("%IF(%T, %T, %F)");
    // The grid's look
    bool StrikeOutDeleted = false;
    bool ShowNumbers = false;
    bool ShowDuration = false;
    bool BookmarksPlayingOnly = false;
    bool UseSkinColor = false;
    QString FontName;
    int FontSize = 8;
    bool FontBold = false;
    // Colour texts as stored: a number (0x00BBGGRR) or a colour name.
    QString BackgroundColor = QStringLiteral("clBlack");
    QString TextColor = QStringLiteral("8421504");
    QString PlayingFileColor = QStringLiteral("16777215");
    QString SelectionColor = QStringLiteral("clHighlight");
    QString RepeatFileColor = QStringLiteral("8421376");
    QString DeletedFileColor = QStringLiteral("128");
    QString BookmarkColor = QStringLiteral("8421504");
    QString BookmarkActiveColor = QStringLiteral("16777215");
    // The compact list of the audio skin
    bool CompactHeight = false;
    bool MinAudioList = false;
    QString AudioSkin;
    bool AudioFontBold = false;
    int AudioFontSize = 9;
    // The extension column
    bool ExtEnabled = false;
    bool ExtShow = false;
    bool ExtBold = false;
    bool ExtShowDuration = false;
    bool ExtShowNumber = false;
    int ExtColor = 0;  // 0: the text colour
    // The playlist window
    bool Sticky = false;
    bool InsideWorkArea = false;
    bool ShowHint = false;
};
