// The history window's host for tests and pictures: preferences in a map, the player and the playlist
// recorded.
#pragma once

#include <QEventLoop>
#include <QMap>
#include <QStringList>
#include <QTimer>
#include <array>

#include "core/CorePrefs.h"
#include "core/SettingsSnapshot.h"
#include "mediainfo/History.h"
#include "mediainfo/HistoryDet.h"
#include "tests/kit/WaitUntil.h"

namespace qv {

// The tests' preferences over the built-in defaults, as a store.
class TMapOverDefaults : public TCorePrefs {
public:
    explicit TMapOverDefaults(QMap<QString, QString>& values) : Values(values) { Defaults.LoadDefaults(); }
    QString ReadString(const QString& key) const override {
        return Values.contains(key) ? Values.value(key) : Defaults.ReadString(key);
    }
    void WriteString(const QString& key, const QString& value) override { Values[key] = value; }
    bool KeyExists(const QString& key) const override {
        return Values.contains(key) || Defaults.KeyExists(key);
    }
    bool LoadFromFile(const QString&) override { return false; }
    void LoadDefaults() override {}
    int SalvageFromFile(const QString&) override { return 0; }
    bool SaveToFile(const QString&) const override { return false; }
    QString RootAttr(const QString&) const override { return {}; }
    QStringList Keys() const override { return Defaults.Keys(); }

private:
    QMap<QString, QString>& Values;
    TXMLCorePrefs Defaults;
};

class TFakeHistoryHost : public THistoryHost {
public:
    QMap<QString, QString> Values;  // the preferences the tests set or the window stored
    TMapOverDefaults Store{Values};
    TSettingsSnapshot St;
    QString Path;
    std::array<int, 7> Filter{1, 1, 1, 1, 1, 1, 1};
    std::array<QString, 7> Names{"Movies", "Series", "Music", "Cartoons", "Docs", "Clips", "Other"};
    QString Loaded;
    qint64 Dur = 0;
    QList<qint64> Seeks;
    QStringList Played, Added, Shown;
    QList<THistoryNewRecord> Selected;
    bool Answer = true;

    QString MS(const QString& key) const override { return key; }
    void SetPrefText(const QString& key, const QString& value) override { Values[key] = value; }
    TCorePrefs& Prefs() override { return Store; }
    // The tests set the preferences; the settings are loaded from them as the settings dialog's OK does.
    TSettingsSnapshot& Snapshot() override {
        UpdateSettings(St, Store, TSnapshotContext());
        return St;
    }
    void Log(const QString&) override {}
    QString HistoryPath() const override { return Path; }
    QString CategoryName(int k) const override { return Names[k - 1]; }
    void SetCategoryName(int k, const QString& name) override { Names[k - 1] = name; }
    int CategoryFilter(int k) const override { return Filter[k - 1]; }
    void SetCategoryFilter(int k, int value) override {
        Filter[k - 1] = value;
        Values["History.Razdel.Filter" + QString::number(k)] = QString::number(value);
    }
    QString LoadedFileName() const override { return Loaded; }
    QString Playing;  // the playing file's media key
    QString PlayingHash() const override { return Playing; }
    qint64 Duration() const override { return Dur; }
    void SeekTo(qint64 ms) override { Seeks << ms; }
    void PlayFile(const QString& path, TOpenStart start) override {
        Played << path;
        // Where the open starts, once it has opened a file of the length Dur (-1: where it puts it).
        Starts << start.PlaceIn(Dur).value_or(-1);
        Loaded = path;
    }
    QList<qint64> Starts;
    void AddToPlaylist(const QStringList& paths) override { Added << paths; }
    QList<THistoryNewRecord> SelectedPlaylistMedia() override { return Selected; }
    bool PlaylistEmpty() const override { return Selected.isEmpty(); }
    void ShowInFolder(const QString& path) override { Shown << path; }
    bool AdvDir = false;
    QStringList InPanel;
    bool AdvDirShown() const override { return AdvDir; }
    void ShowInAdvDir(const QString& path) override { InPanel << path; }
    bool Ask(const QString&, const QString&) override { return Answer; }
    QStringList Warnings;
    void Warn(const QString& text) override { Warnings << text; }
    void HistorySettingsChanged() override {}
};

// Lets events run until the window's read of the history files is in its table; false when it never comes.
inline bool WaitForHistoryRows(const TfrmHistory& window) {
    if (window.Loading()) {
        QEventLoop loop;
        QObject::connect(&window, &TfrmHistory::Loaded, &loop, &QEventLoop::quit);
        QTimer::singleShot(kHangMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return !window.Loading();
}

inline bool WaitForPlays(const TfrmHistoryDet& det) {
    if (det.Reading()) {
        QEventLoop loop;
        QObject::connect(&det, &TfrmHistoryDet::Loaded, &loop, &QEventLoop::quit);
        QTimer::singleShot(kHangMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return !det.Reading();
}

}  // namespace qv
