// The program as the open dialogs see it, in memory: a playlist of paths that refuses duplicates, the
// player's loaded file, and a log of what the pickers asked for.
#pragma once

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <QTemporaryDir>

#include "TestPaths.h"
#include "browse/BrowseHost.h"
#include "core/CorePrefs.h"
#include "core/SettingsSnapshot.h"

namespace qv {

class FakeBrowseHost : public TBrowseHost {
public:
    FakeBrowseHost() { FPrefs.LoadDefaults(); }

    QTemporaryDir Dir;
    TXMLCorePrefs FPrefs;
    TSettingsSnapshot St;
    QStringList Playlist;
    QList<int> Played;
    QStringList Subtitles;
    QStringList Alerts;
    QList<int> Commands;
    QString Loaded;
    QStringList LastAddList;
    QString LastFilter;
    int Selected = -1;
    int Clears = 0;

    TCorePrefs& Prefs() override { return FPrefs; }
    // The tests set the store; the snapshot is loaded from it as the settings dialog's OK does.
    TSettingsSnapshot& Snapshot() override {
        TSnapshotContext context;
        context.PrefsDir = PrefsDir();
        UpdateSettings(St, FPrefs, context);
        return St;
    }
    // Texts are "[key]" unless the English language file is loaded (for pictures).
    QHash<QString, QString> Texts;
    void LoadEnglish() {
        QFile file(QStringLiteral(QV_TEST_SOURCE_DIR) + "/resources/Langs/English.txt");
        if (!file.open(QIODevice::ReadOnly))
            return;
        for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
            const qsizetype eq = line.indexOf('=');
            if (eq > 0 && !line.startsWith(';') && !Texts.contains(line.left(eq)))
                Texts.insert(line.left(eq), line.mid(eq + 1).trimmed());
        }
    }
    QString MS(const QString& key) const override { return Texts.value(key, "[" + key + "]"); }
    QString PrefsDir() const override { return Dir.path() + '/'; }
    QString DefaultFolder() const override { return Dir.path() + "/program"; }
    void Alert(const QString& text) override { Alerts << text; }
    void Cmd(int code) override { Commands << code; }
    void PopupFavoriteFiles(const QPoint& globalPos) override { FavoriteMenus << globalPos; }
    QList<QPoint> FavoriteMenus;
    int CommandOfKey(const QString& keyName) const override { return KeyCommands.value(keyName, -1); }
    QMap<QString, int> KeyCommands;
    QImage SkinImage(const QString& id) const override { return SkinImages.value(id); }
    QHash<QString, QImage> SkinImages;
    QString LoadedFileName() const override { return Loaded; }
    void SubsLoadExternal(const QString& fileName) override { Subtitles << fileName; }
    int PlCount() const override { return int(Playlist.size()); }
    void PlClear() override {
        Playlist.clear();
        ++Clears;
    }
    // While a list comes in (ListComingIn), adds wait in Waiting until ListIn().
    void AddWhenListIn(std::function<void()> add, const QStringList&) override {
        if (ListComingIn)
            Waiting << std::move(add);
        else
            add();
    }
    void ListIn() {
        ListComingIn = false;
        while (!Waiting.isEmpty())
            Waiting.takeFirst()();
    }
    bool ListComingIn = false;
    QList<std::function<void()>> Waiting;
    // List files by path, with the entries each names (none: nothing readable). Its entries are added
    // (those held already stay where they stand) and the list names its first.
    QHash<QString, QStringList> ListFiles;
    int LastNamed = -1, FirstNamed = -1;
    int PlAddList(const QStringList& paths, const QString& filter) override {
        LastAddList = paths;
        LastFilter = filter;
        LastNamed = -1;
        FirstNamed = -1;
        for (const QString& path : paths) {
            if (!ListFiles.contains(path)) {
                LastNamed = PlAddEntry(path);
            } else {
                LastNamed = -1;
                for (const QString& entry : ListFiles.value(path)) {
                    const int at = PlAddEntry(entry);
                    LastNamed = LastNamed < 0 ? at : LastNamed;
                }
            }
            if (path == paths.first())
                FirstNamed = LastNamed;
        }
        return LastNamed >= 0 ? LastNamed : PlCount() - 1;
    }
    int PlAddNamed() const override { return LastNamed; }
    int PlAddListRowsStay(const QStringList& paths) override { return PlAddList(paths, QString()); }
    int PlFirstAddNamed() const override { return FirstNamed; }
    int PlAddFolder(const QString& folder, const QString& filter) override {
        LastFilter = filter;
        const int before = PlCount();
        PlAddEntry(folder + "/a.mkv");
        PlAddEntry(folder + "/b.mkv");
        return PlCount() > before ? before : -1;
    }
    int PlAddEntry(const QString& path) override {
        const int at = int(Playlist.indexOf(path));
        if (at >= 0)
            return at;
        Playlist << path;
        return PlCount() - 1;
    }
    void PlPlayEntry(int index) override {
        if (index >= 0 && index < PlCount())
            Played << index;
    }
    // The fake's adds never start a network list.
    bool PlWhenListIn(bool) override { return false; }
    bool PlIsSubtitle(const QString& path) const override {
        return QStringList{"srt", "ass", "sub"}.contains(QFileInfo(path).suffix().toLower());
    }
    bool PlEntryExists(const QString& path) const override { return Playlist.contains(path); }
    int PlEntryIndex(const QString& path, bool) const override { return int(Playlist.indexOf(path)); }
    QString PlPath(int index) const override { return Playlist.value(index); }
    int PlPlayPos() const override { return Played.isEmpty() ? -1 : Played.last(); }
    int PlSelIndex() const override { return Selected; }
    void PlSelect(int index) override { Selected = index; }
    void PlRepaint() override {}
};

}  // namespace qv
