// Internet radio: recording a station's stream, the radio browser and the directory panel's radio mode.
#pragma once

#include <QString>
#include "foundation/NotBuilt.h"

namespace qv {

class TRadioRole {
public:
    virtual ~TRadioRole() = default;

    virtual bool RadioIsShoutcast() const {
        NotBuilt(QStringLiteral("TRadioRole::RadioIsShoutcast"));
        return false;
    }
    // Starts recording the stream into a file named after its title.
    virtual void RadioRecStart() { NotBuilt(QStringLiteral("TRadioRole::RadioRecStart")); }
    virtual void RadioRecStop() { NotBuilt(QStringLiteral("TRadioRole::RadioRecStop")); }
    virtual bool RadioRecordDown() const {
        NotBuilt(QStringLiteral("TRadioRole::RadioRecordDown"));
        return false;
    }
    virtual void SetRadioRecordDown(bool /*down*/) {
        NotBuilt(QStringLiteral("TRadioRole::SetRadioRecordDown"));
    }
    // The radio browser: brought to the front when it is open, else opened.
    virtual void OpenRadioBrowser() = 0;
    // Radio mode of the directory panel; onRadio true only switches it on.
    virtual void RadioOnOff(bool onRadio) = 0;
    // A path of the command line while the directory panel is shown: a station address is taken into the
    // station dialog (true: nothing else is to be done with it); anything else leaves directory mode, so that
    // the caller opens it in the playlist (false).
    virtual bool AdvDirTakesPath(const QString& path) = 0;
    // Directory mode was on at the last exit: the directory panel takes the playlist's place at once.
    virtual void AdvDirStart() { NotBuilt(QStringLiteral("TRadioRole::AdvDirStart")); }
};

}  // namespace qv
