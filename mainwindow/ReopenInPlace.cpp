/*
 * Takes a reload from Arm through Starting and Opening to Completed, where its state is first
 * copied out and then, for the play, moved out for good.
 */
#include "mainwindow/ReopenInPlace.h"

namespace qv {

void TReopenInPlace::Arm(TReopenState state) {
    FState = std::move(state);
    FStep = TStep::Starting;
}

// An open that completed within its own start has left Starting already, so this changes nothing
// then.
void TReopenInPlace::StartReturned(bool openGoesOn) {
    if (FStep == TStep::Starting)
        FStep = openGoesOn ? TStep::Opening : TStep::None;
}

void TReopenInPlace::OpenAsked() {
    // While starting, the open asked is the reload's own.
    if (FStep == TStep::Opening || FStep == TStep::Completed)
        FStep = TStep::None;
}

std::optional<TReopenState> TReopenInPlace::Completed() {
    if (FStep != TStep::Starting && FStep != TStep::Opening)
        return std::nullopt;
    FStep = TStep::Completed;
    return FState;
}

std::optional<TReopenState> TReopenInPlace::TakeForPlay() {
    if (FStep != TStep::Completed)
        return std::nullopt;
    FStep = TStep::None;
    return std::exchange(FState, TReopenState());
}

}  // namespace qv
