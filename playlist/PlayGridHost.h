#pragma once
// What the playlist grid needs of the main window, the player and the skin. The main window installs its
// implementation; every operation has a neutral default so that the grid also works on its own (tests,
// tools). Preferences and the loaded file come through the playlist's own host.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>
#include "foundation/NotBuilt.h"

class QEvent;

class TPlayGridHost {
public:
    virtual ~TPlayGridHost() = default;

    // ---- Main window ----
    virtual bool PlaylistPanelVisible() {
        NotBuilt(QStringLiteral("TPlayGridHost::PlaylistPanelVisible"));
        return true;
    }
    virtual bool MainFormActive() {
        NotBuilt(QStringLiteral("TPlayGridHost::MainFormActive"));
        return true;
    }
    // Sends a key or wheel event on to the main window; true when it took it.
    virtual bool SendToMainWindow(QEvent* /*event*/) {
        NotBuilt(QStringLiteral("TPlayGridHost::SendToMainWindow"));
        return false;
    }
    virtual void SetPanelHint(const QString& /*hint*/) {
        NotBuilt(QStringLiteral("TPlayGridHost::SetPanelHint"));
    }
    virtual void RefreshPlaylistButtons() {
        NotBuilt(QStringLiteral("TPlayGridHost::RefreshPlaylistButtons"));
    }
    virtual void SetCaption() { NotBuilt(QStringLiteral("TPlayGridHost::SetCaption")); }
    virtual void FileOSDInfo() { NotBuilt(QStringLiteral("TPlayGridHost::FileOSDInfo")); }
    // The playlist panel and its search box follow the grid's colours and font.
    virtual void PanelColorsChanged(const QColor& /*background*/, const QFont& /*font*/,
                                    const QColor& /*textSelColor*/) {
        NotBuilt(QStringLiteral("TPlayGridHost::PanelColorsChanged"));
    }
    virtual void SetTextSelColorGlobal(const QColor& /*color*/) {
        NotBuilt(QStringLiteral("TPlayGridHost::SetTextSelColorGlobal"));
    }

    // Moving the window by a press below the rows.
    virtual QPoint WindowPos() {
        NotBuilt(QStringLiteral("TPlayGridHost::WindowPos"));
        return {};
    }
    virtual QSize WindowSize() {
        NotBuilt(QStringLiteral("TPlayGridHost::WindowSize"));
        return {};
    }
    virtual void MoveWindow(const QPoint& /*topLeft*/) {
        NotBuilt(QStringLiteral("TPlayGridHost::MoveWindow"));
    }
    // False in full screen or while the window is maximized.
    virtual bool WindowMovable() {
        NotBuilt(QStringLiteral("TPlayGridHost::WindowMovable"));
        return false;
    }
    // Work area of the monitor nearest to the main window.
    virtual QRect WorkArea() {
        NotBuilt(QStringLiteral("TPlayGridHost::WorkArea"));
        return {};
    }

    // ---- Player ----
    virtual void PlayEntry(int /*entry*/, int /*bookmark*/, bool /*doPlaying*/) {
        NotBuilt(QStringLiteral("TPlayGridHost::PlayEntry"));
    }
    virtual void StopMedia() { NotBuilt(QStringLiteral("TPlayGridHost::StopMedia")); }
    virtual void SeekTo(qint64 /*ms*/) { NotBuilt(QStringLiteral("TPlayGridHost::SeekTo")); }
    virtual void Rewind() { NotBuilt(QStringLiteral("TPlayGridHost::Rewind")); }
    virtual qint64 PlayerDuration() {
        NotBuilt(QStringLiteral("TPlayGridHost::PlayerDuration"));
        return 0;
    }
    virtual qint64 PlayerPos() {
        NotBuilt(QStringLiteral("TPlayGridHost::PlayerPos"));
        return 0;
    }
    virtual bool IsRepeatOneFile() {
        NotBuilt(QStringLiteral("TPlayGridHost::IsRepeatOneFile"));
        return false;
    }
    // URL liveness probe with a time-out in milliseconds; done gets the answer, on the interface thread:
    // false for an address nobody answers, an HTTP error or a redirect that leads nowhere. The default
    // answers at once that the address is alive.
    virtual void ProbeURL(const QString& /*url*/, int /*timeoutMs*/, std::function<void(bool alive)> done) {
        done(true);
    }

    // ---- Skin ----
    virtual bool SkinLoaded() {
        NotBuilt(QStringLiteral("TPlayGridHost::SkinLoaded"));
        return false;
    }
    virtual QString SkinName() {
        NotBuilt(QStringLiteral("TPlayGridHost::SkinName"));
        return {};
    }
    // A skin image by id ("Color.PL", "Menu.Bookmark"); null when the skin has none.
    virtual QImage SkinImage(const QString& /*id*/) {
        NotBuilt(QStringLiteral("TPlayGridHost::SkinImage"));
        return {};
    }
    // An attribute of the skin's playlist element ("font", "fontsz").
    virtual QString SkinPlaylistAttr(const QString& /*name*/) {
        NotBuilt(QStringLiteral("TPlayGridHost::SkinPlaylistAttr"));
        return {};
    }
    // A colour text of the preferences ("clSilver", "$00FF0000", "255") as 0x00BBGGRR.
    virtual std::optional<quint32> ParseColor(const QString& text);

    // ---- Per-file settings ----
    // The "dur" attribute kept for a media hash: nullopt when there is none, 0 when it does not parse.
    virtual std::optional<qint64> StoredDuration(const QString& /*hash*/) {
        NotBuilt(QStringLiteral("TPlayGridHost::StoredDuration"));
        return std::nullopt;
    }

    // ---- Neighbouring windows and workers ----
    // Stops the background check for missing files while entries are deleted, and lets it go on.
    virtual void PauseMissingFileCheck() { NotBuilt(QStringLiteral("TPlayGridHost::PauseMissingFileCheck")); }
    virtual void ResumeMissingFileCheck() {
        NotBuilt(QStringLiteral("TPlayGridHost::ResumeMissingFileCheck"));
    }
    // The separate playlist window follows the grid's current row.
    virtual void AdvWindowSelect(int /*entry*/) {
        NotBuilt(QStringLiteral("TPlayGridHost::AdvWindowSelect"));
    }
    virtual void AdvWindowUpdateSelected() {
        NotBuilt(QStringLiteral("TPlayGridHost::AdvWindowUpdateSelected"));
    }
};

inline std::optional<quint32> TPlayGridHost::ParseColor(const QString& text) {
    bool ok = false;
    const QString t = text.trimmed();
    const qint64 v = t.startsWith(u'$') ? t.mid(1).toLongLong(&ok, 16) : t.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return quint32(v);
}
