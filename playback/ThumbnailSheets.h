// Thumbnail sheets being made: each on a worker, the number of pictures made reported on the interface
// thread as they come, and the result handed back there when the sheet is done. Going away stops every
// sheet after its current picture and waits for it.
#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <list>
#include <memory>

#include "renderer/WZRTypes.h"

class QTimer;

class TThumbnailSheets : public QObject {
public:
    // Makes the sheet: calls the renderer with the progress function and context it is given.
    using TMake = std::function<WZRResult(WZRThumbnailsProgress progress, void* context)>;
    using TProgress = std::function<void(int done, int total)>;
    using TDone = std::function<void(WZRResult result)>;

    explicit TThumbnailSheets(int progressEveryMs = 500);
    ~TThumbnailSheets() override;

    void Start(TMake make, TProgress progress, TDone done);
    int Running() const { return int(FSheets.size()); }

private:
    struct TSheet;
    static bool32 Progress(void* context, int32_t done, int32_t total);
    void Finished(TSheet* sheet);
    void ReportProgress();

    std::list<std::unique_ptr<TSheet>> FSheets;
    QTimer* FTimer;
};
