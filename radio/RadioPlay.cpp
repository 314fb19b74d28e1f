#include "radio/RadioPlay.h"

#include <QPointer>

#include "foundation/MultiLogEx.h"
#include "foundation/SysHlp.h"

namespace qv {

bool StationAnswers(const TUrlProbeResult& probe) {
    if (!UrlServes(probe))
        return false;
    return !probe.ContentType.trimmed().startsWith(QLatin1String("text/html"), Qt::CaseInsensitive);
}

TRadioPlay::TRadioPlay(TRadioHost& host, QObject* parent) : QObject(parent), Host(host) {
    qRegisterMetaType<qv::TPlayRequest>();
    qRegisterMetaType<qv::TIcyInfo>();
    FPoll.setInterval(kInfoPollMs);
    connect(&FPoll, &QTimer::timeout, this, &TRadioPlay::PollInfo);
}

bool TRadioPlay::Start(const TPlayRequest& request) {
    if (FBusy || request.url.isEmpty())
        return false;
    FBusy = true;
    FRequest = request;
    FEntry = -1;
    const quint64 generation = ++FGeneration;
    TSystemHelper::IsURLAliveAsync(request.url, request.timeoutMs, this,
                                   [this, generation](const TUrlProbeResult& probe) {
                                       if (generation == FGeneration && FBusy)
                                           Probed(StationAnswers(probe));
                                   });
    return true;
}

void TRadioPlay::Release() {
    FPoll.stop();
    FBusy = false;
    ++FGeneration;
}

void TRadioPlay::Probed(bool alive) {
    if (!alive) {
        Log("Radio: the station does not answer");
        emit Broken(FRequest);
        End();
        return;
    }
    QString url = FRequest.url;
    FEntry = Host.PlAddStation(url);
    Host.ClearNewRadioInfo();
    if (FEntry < 0 && AwaitStationList())
        return;
    if (FEntry >= 0) {
        Host.PlPlayEntry(FEntry);
    } else {
        const QString first = Host.PlFirstAddedStation();
        if (!first.isEmpty())
            url = first;
        FEntry = Host.PlEntryIndex(url);
        if (FEntry >= 0)
            Host.PlPlayEntry(FEntry);
    }
    Playing();
}

// The station's address is a network playlist still on its way: its first entry plays once it is in. A
// list that gives nothing is a dead station; one only added (the user chose something else meanwhile)
// says nothing of it.
bool TRadioPlay::AwaitStationList() {
    const QPointer<TRadioPlay> self(this);
    const quint64 generation = FGeneration;
    const auto current = [self, generation] {
        return self && self->FBusy && self->FGeneration == generation;
    };
    TNetListWait wait;
    // The station chosen plays, also when the browser closed meanwhile.
    wait.Play = [self, current, &host = Host](int first) {
        host.PlPlayEntry(first);
        if (current()) {
            self->FEntry = first;
            self->Playing();
        }
    };
    wait.Nothing = [self, current] {
        if (current())
            self->Conclude();
    };
    wait.Passed = [self, current] {
        if (current())
            self->End();
    };
    return Host.PlWhenListIn(std::move(wait));
}

void TRadioPlay::Playing() {
    FWantInfo =
        FRequest.customMode && (FRequest.genreMissing || FRequest.bitRateMissing || FRequest.reloadName);
    FPolls = 0;
    FOpenPolls = 0;
    FPoll.start();
}

void TRadioPlay::PollInfo() {
    if (Host.PlOpening() && ++FOpenPolls < kOpenPolls)
        return;
    if (FWantInfo && Host.NewRadioInfo()) {
        FPoll.stop();
        emit InfoArrived(FRequest, Host.PlayingIcyInfo());
        Conclude();
        return;
    }
    if (!FWantInfo || ++FPolls >= kInfoPolls) {
        FPoll.stop();
        Conclude();
    }
}

void TRadioPlay::Conclude() {
    // Nothing played, or the player could not open what it was given: the station does not work.
    if (FEntry < 0 || Host.PlEntryBroken(FEntry))
        emit Broken(FRequest);
    else
        emit Worked(FRequest);
    End();
}

void TRadioPlay::End() {
    FBusy = false;
    emit Finished();
}

}  // namespace qv
