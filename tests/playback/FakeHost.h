/*
 * Acts as both stage and recorder for the player under test. The player's questions are answered
 * straight from public fields, so a test sets a field and the next call sees it; its requests are
 * stored in lists, counters or last-value fields that the test reads afterwards. Nothing that is
 * requested is carried out: a posted reload, a seek or a step to the next entry just leaves its
 * trace. Where a test needs a reaction, it installs one of the callbacks.
 */
#pragma once
// The rest of the program as the player sees it: preferences, a playlist of entries, the per-file
// settings store, and records of what was shown or requested.
#include <QHash>
#include <QStringList>

#include "playback/PlayerHost.h"

#include <functional>
#include <ostream>

#ifndef QV_TEST_PRINT_QSTRING
#define QV_TEST_PRINT_QSTRING
// GoogleTest finds this by argument lookup and prints failed comparisons as readable text. The
// guard lets another test header bring the same function without a second definition.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
#endif

// The lists and counters grow over the whole test. Clear the ones you want to check right before
// the step in question.
class FakeHost : public TPlayerHost {
public:
    FakeHost();

    // Like the program's host, a value the player writes by its key reaches its settings too.
    void setPrefText(const QString& key, const QString& value) override;
    std::optional<QList<TPrefListItem>> prefList(const QString& path) const override;
    QString prefsDir() const override { return prefsFolder; }
    // Hands out a copy, so a change to the settings is seen by the player when it asks again.
    TPlayerSettings playerSettings() const override { return settings; }
    TPlayerSettings settings;
    QStringList extraRendererSettings() const override { return rendererExtras; }
    std::optional<TOsdMessageColors> skinOsdColors() const override { return skinOsd; }
    QString programDir() const override { return programFolder; }
    void log(const QString& line) override { logLines << line; }
    QString lang(const QString& key) const override;
    void info(const QString& text, int additionalDur, int) override;
    // Gives the message shown last, whoever showed it, or an empty string when there has been
    // none.
    QString lastInfo() const override { return infos.isEmpty() ? QString() : infos.last(); }
    void alert(const QString& text) override { alerts << text; }
    void setCaption(const QString& text) override { captions << text; }
    void putClipboard(const QString& text) override { clipboard = text; }
    void showLogo() override { ++logoShown; }
    void videoOpened(const QSize& size) override {
        videosOpened << size;
        // Runs after the size is recorded, so the callback can already read it. An unset callback
        // is skipped, since calling an empty std::function throws.
        if (onVideoOpened)
            onVideoOpened();
    }
    QList<QSize> videosOpened;
    std::function<void()> onVideoOpened;
    qint64 globalPos() const override { return globalPosition; }
    int volumeSliderPos() const override { return sliderPos; }
    int volumeSliderMax() const override { return sliderMax; }
    // Takes both values as they are; keeping the position within the maximum is left to the
    // player.
    void setVolumeSlider(int max, int pos) override {
        sliderMax = max;
        sliderPos = pos;
    }
    bool speedPlayDown() const override { return speedPlay; }
    int normalSpeedVolume() const override { return normalVolume; }
    void postReloadMedia(const QString& subtitle) override {
        ++reloadsPosted;
        reloadSubtitle = subtitle;
    }

    bool selectEntryForOpen() override;
    std::optional<TPlayerEntryInfo> playingEntry() const override;
    void setEntryBroken() override;
    void setEntryAV(bool hasVideo, bool hasAudio) override;
    void setEntryHash(const QString& hash) override;
    void setEntryTitles(const QString& title, const QString& artist) override;
    QString playingTitle() const override;
    void clearPlaylistBusy() override { busy = false; }
    bool playlistBusy() const override { return busy; }
    void requestMissingFilePass() override { ++missingPasses; }
    void postPlayNext() override { ++nextPosted; }
    void networkOpenCompleted() override { ++networkOpens; }
    void fileReleased() override { ++releases; }
    int releases = 0;
    int networkOpens = 0;
    // One counter for opens that were given up and one for the rest, so a test can tell the two
    // endings apart.
    void openFinished(bool givenUp) override { (givenUp ? openGivenUps : openEnds)++; }
    int openEnds = 0, openGivenUps = 0;
    // Records the direction as 1 or -1; playPos does not move.
    void playListStep(bool forward) override { playlistSteps << (forward ? 1 : -1); }
    // The names pile up over several calls, while the folder and the playing file are those of the
    // last call.
    void addSimilarFiles(const QString& folder, const QStringList& names, const QString& playing) override {
        similarFolder = folder;
        similarNames << names;
        similarPlaying = playing;
    }
    // Counts the request and leaves the start mode aside. A test that needs the entry opened again
    // does it in onReplay.
    void replayPlayingEntry(TOpenStart) override {
        ++replays;
        if (onReplay)
            onReplay();
    }
    // With ignore set the position mark stays in the text: "{TITLE} {POSITION}" gives "Film
    // {POSITION}" instead of "Film 0:01". The copy is needed because replace changes the string it
    // is called on.
    QString formatInfo(const QString& templ, bool ignore) override {
        return QString(templ)
            .replace("{TITLE}", "Film")
            .replace("{POSITION}", ignore ? "{POSITION}" : "0:01");
    }

    QString mediaHash(const QString& fileName) override;
    bool hasMediaRecord(const QString& hash) const override { return media.contains(hash); }
    // An empty hash is refused and gets no record; an existing record keeps its attributes.
    bool ensureMediaRecord(const QString& hash) override {
        if (!hash.isEmpty() && !media.contains(hash))
            media[hash];
        return !hash.isEmpty();
    }
    QString mediaAttr(const QString& hash, const QString& name) const override;
    void setMediaAttr(const QString& hash, const QString& name, const QString& value) override;
    std::optional<TPrefListItem> discRecord() override { return disc; }
    void updateDiscPosition(int title, int chapter, int h, int m, int s, qint64 discId) override;
    void executeCommand(int code) override { commands << code; }
    QList<TPlayerBookmark> playingBookmarks() const override { return bookmarks; }
    int playingBookmarkIndex() const override { return bookmarkIndex; }
    // Appends in order of arrival, without sorting by position or dropping duplicates.
    void addPlayingBookmark(qint64 pos, const QString& title) override { bookmarks.append({pos, title}); }
    void clearPlayingBookmarks() override { bookmarks.clear(); }
    void seekTo(qint64 ms) override { seeks << ms; }
    QString dvdCurrentTitle() const override { return discTitleText; }
    void discPlaylistOpened() override { ++playlistsOpened; }

    // Adds an entry and makes it the playing one.
    void AddEntry(const QString& fileName, bool isURL = false);
    // A preference list whose items carry one attribute, Base64-encoded from the plain values.
    void SetList(const QString& path, const QStringList& values, const QString& attr);
    // Counts lines equal to the whole text; a line that merely contains it does not count.
    int LogCount(const QString& line) const { return logLines.count(line); }

    // Filled through setPrefText. A test that writes here directly leaves the typed settings as
    // they are.
    QHash<QString, QString> prefs;
    QHash<QString, QList<TPrefListItem>> lists;
    QString prefsFolder, programFolder;
    QStringList rendererExtras;
    std::optional<TOsdMessageColors> skinOsd;
    QStringList logLines, infos, alerts, captions;
    QList<int> infoDurations;
    QString clipboard;
    int logoShown = 0, missingPasses = 0, nextPosted = 0, reloadsPosted = 0;
    QString reloadSubtitle;  // the subtitle file the last posted reload brings
    qint64 globalPosition = 0;
    // Full volume on a slider without the extended range, which is where a fresh test starts.
    int sliderPos = 100, sliderMax = 100, normalVolume = 100;
    bool speedPlay = false;
    bool busy = false;
    QList<TPlayerEntryInfo> entries;
    // Index into entries; -1 means that no entry is playing.
    int playPos = -1;
    // Outer key is the file's hash, inner key the attribute name.
    QHash<QString, QHash<QString, QString>> media;
    std::optional<TPrefListItem> disc;
    QList<int> commands;
    QList<int> playlistSteps;
    int replays = 0;
    QString similarFolder, similarPlaying;
    QStringList similarNames;
    std::function<void()> onReplay;
    QList<TPlayerBookmark> bookmarks;
    // Set by the test itself; adding or clearing bookmarks does not change it.
    int bookmarkIndex = -1;
    QList<qint64> seeks;
    QString discTitleText;
    int playlistsOpened = 0;
};
