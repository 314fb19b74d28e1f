#pragma once
// A playlist host for tests: preferences from a map, the log kept in memory, a grid selection, and network
// lists served from memory.
#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <ostream>

#include "playlist/PlayList.h"
#include "playlist/PlayListHost.h"

#ifndef QV_TEST_PRINT_QSTRING
#define QV_TEST_PRINT_QSTRING
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
#endif

class FakePlayListHost : public TPlayListHost {
public:
    // Preferences read by key (the playlist panel's).
    QHash<QString, QVariant> prefs;
    // The settings NewList's lists take; network lists are read in these tests (the program's default is
    // off).
    TPlayListSettings settings = [] {
        TPlayListSettings s;
        s.ProcessNetM3UPLS = true;
        return s;
    }();
    int settingsChanges = 0;
    QStringList log;
    QStringList infos;
    QStringList subtitlesLoaded;
    QHash<QString, QString> relatedVideo;  // subtitle -> video
    QHash<QString, QByteArray> downloads;  // url -> body
    QStringList downloadedUrls;
    QStringList shownInFileManager, openedUrls;
    QString loadedFileName;
    QString prefsDir;
    bool gridExists = true;
    int selIndex = -1;
    bool loadingLastPlaylist = false;
    bool shuffleOn = false;
    qint64 playerPos = 0, globalPos = 0;
    bool panelVisible = false;
    bool opening = false;  // a file is being opened
    QList<qint64> seekMarks;

    int entriesAdded = 0;  // calls of EntryAdded: an add's steps
    void Log(const QString& line) override { log.append(line); }
    void EntryAdded(int) override { ++entriesAdded; }
    // Texts with a placeholder end in "%s", as the language files write them.
    QString MS(const QString& key) override {
        return key + (key.startsWith("Caption.") || key == "BookmarkMade" ? " %s" : "");
    }
    void Info(const QString& text) override { infos.append(text); }
    void SettingsChanged() override { ++settingsChanges; }
    // A list over this host with the settings above.
    std::unique_ptr<TPlayList> NewList() {
        auto list = std::make_unique<TPlayList>(this);
        list->ApplySettings(settings);
        return list;
    }
    bool OpeningInProgress() override { return opening; }
    QString PrefsDir() override { return prefsDir; }
    bool LoadingLastPlaylist() override { return loadingLastPlaylist; }
    QString LoadedFileName() override { return loadedFileName; }
    qint64 PlayerPos() override { return playerPos; }
    qint64 GlobalPos() override { return globalPos; }
    void SubsLoadExternal(const QString& f) override { subtitlesLoaded.append(f); }
    QString FindRelatedVideoBySubs(const QString& s) override { return relatedVideo.value(s, s); }
    bool GridExists() override { return gridExists; }
    int GridSelIndex() override { return selIndex; }
    void SetGridSelIndex(int i) override { selIndex = i; }
    bool PlaylistPanelVisible() override { return panelVisible; }
    void SetShuffleState(bool on) override { shuffleOn = on; }
    void ClearSeekBarMarks() override { seekMarks.clear(); }
    void SetSeekBarMark(int, qint64 pos) override { seekMarks.append(pos); }
    void ShowInFileManager(const QString& p) override { shownInFileManager.append(p); }
    void OpenUrl(const QString& u) override { openedUrls.append(u); }
    bool realDownloads = false;  // through the program's download helper instead of the map
    // Answered from the map later, one at a time, in the order they were asked (AnswerHeldDownload).
    bool holdDownloads = false;
    QList<std::function<void()>> heldDownloads;
    void AnswerHeldDownload() { heldDownloads.takeFirst()(); }

    // Answers at once from the map.
    void Download(const QString& url, const QString& dest, std::function<void(bool)> done) override {
        downloadedUrls.append(url);
        if (realDownloads)
            return TPlayListHost::Download(url, dest, done);
        if (holdDownloads) {
            heldDownloads.append([this, url, dest, done] { AnswerFromMap(url, dest, done); });
            return;
        }
        AnswerFromMap(url, dest, done);
    }
    void AnswerFromMap(const QString& url, const QString& dest, const std::function<void(bool)>& done) {
        QFile f(dest);
        const bool ok = downloads.contains(url) && f.open(QIODevice::WriteOnly) &&
                        f.write(downloads.value(url)) == downloads.value(url).size();
        f.close();
        done(ok);
    }

    bool Logged(const QString& part) const {
        return std::any_of(log.begin(), log.end(), [&](const QString& l) { return l.contains(part); });
    }
};

// Writes bytes to a file below dir (creating folders) and returns its path.
inline QString WriteFile(const QString& dir, const QString& relative, const QByteArray& bytes) {
    const QString path = dir + "/" + relative;
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

inline QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
