// The Play action of the radio browser: checks that the station answers (off the interface thread),
// hands its address to the playlist and plays it, waits for the open to finish and then up to three
// seconds for the stream's station information when the custom station lacks genre or bit rate (or its
// name is to be refreshed), and tells whether the station worked. One action at a time; nothing blocks
// the interface thread.
#pragma once

#include <QObject>
#include <QTimer>

#include "foundation/SysHlp.h"
#include "radio/RadioHost.h"

namespace qv {

struct TPlayRequest {
    QString url;
    int ind = -1;             // record of the list the row came from
    bool customMode = false;  // the record is a custom one
    bool genreMissing = false;
    bool bitRateMissing = false;
    bool reloadName = false;
    bool formatUnknown = false;  // the format cell shows "?"
    int timeoutMs = 5000;
};

// Whether a probed station address answers with something to play: an HTTP error, a redirect that leads
// nowhere (to itself, or on past the limit) or a web page is a dead station, as is an address nobody answers.
bool StationAnswers(const TUrlProbeResult& probe);

class TRadioPlay : public QObject {
    Q_OBJECT
public:
    static constexpr int kInfoPolls = 30;
    static constexpr int kInfoPollMs = 100;
    // An open that has not finished after this many polls counts as failed.
    static constexpr int kOpenPolls = 300;

    TRadioPlay(TRadioHost& host, QObject* parent = nullptr);

    // False (and nothing happens) while an action runs.
    bool Start(const TPlayRequest& request);
    bool Busy() const { return FBusy; }
    // Stop frees the action for the next Play.
    void Release();

signals:
    // The stream did not answer or the player marked it broken.
    void Broken(const qv::TPlayRequest& request);
    // The stream's station information arrived while waiting.
    void InfoArrived(const qv::TPlayRequest& request, const qv::TIcyInfo& info);
    void Worked(const qv::TPlayRequest& request);
    void Finished();

private:
    void Probed(bool alive);
    bool AwaitStationList();
    // The station's entry was asked to play: its open and its information are waited for.
    void Playing();
    void PollInfo();
    void Conclude();
    void End();

    TRadioHost& Host;
    TPlayRequest FRequest;
    QTimer FPoll;
    int FPolls = 0;
    int FOpenPolls = 0;
    bool FWantInfo = false;
    int FEntry = -1;
    bool FBusy = false;
    quint64 FGeneration = 0;
};

}  // namespace qv
