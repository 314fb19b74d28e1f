/*
 * Declares the adapter through which the play history reads the main form's player and playlist
 * without depending on the form's own class.
 */
#pragma once

#include "mainwindow/HistoryCount.h"

namespace qv {

class TfrMain;

class TMainHistoryEnv : public THistoryEnv {
public:
    explicit TMainHistoryEnv(TfrMain& form);
    void Log(const QString& line) override;
    QString LoadedFileName() const override;
    TPlayerState PlayerState() const override;
    bool LagLoad() const override;
    std::optional<TEntry> PlayingEntry() const override;
    qint64 Duration() const override;
    qint64 Position() const override;

private:
    TfrMain& F;
};

}  // namespace qv
