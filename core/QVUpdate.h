// Asking the program's site whether a newer version exists. The download runs on a worker thread;
// the preference counter, the log and the answer to the interface stay on the interface thread.
#pragma once

#include <QString>
#include <functional>

namespace qv {

class TCorePrefs;
struct TSettingsSnapshot;

// The store and the settings snapshot that a check reads its switches from and keeps its counter in.
struct TUpdateSettings {
    TCorePrefs* Store = nullptr;  // null: the program is going away
    TSettingsSnapshot* Settings = nullptr;
};

// What an answer of the version service means for the running version.
enum class TUpdateVerdict { Newer, NotNewer, Malformed };

// The answer is valid only when it is exactly 10 characters, a dotted version such as "4.9.3.2600";
// it is compared with `own` ("{maj}{min}{ri_clean}{b}") as numbers with the dots removed.
TUpdateVerdict JudgeUpdateAnswer(const QString& answer, const QString& own);

struct TUpdateCheck {
    // The site's address ("Core.UpdateCheckAddress", scheme and host); empty: no check.
    QString Site;
    QString Version;  // "{maj}.{min}.{ri_clean}.{b}"
    QString Own;      // "{maj}{min}{ri_clean}{b}"
    bool Force = false;
};

// What a check found, for the one who asked for it (the About box).
enum class TUpdateOutcome { Newer, NotNewer, Failed };
// Gets the outcome on the interface thread with the newer version, or why the check failed.
using TUpdateAnswered = std::function<void(TUpdateOutcome, const QString& detail)>;

class TQVUpdate {
public:
    // Starts a check with the settings' switch and skip counter; `post` gets 463 for a newer version,
    // 464 when a forced check found none. Returns false when no request was started (switched off,
    // skipped, no address). `settings` is asked again when the answer arrives. `answered`, when given,
    // hears every outcome of a started check, a failure too, within TimeoutMs and a second.
    static bool CheckUpdate(const std::function<TUpdateSettings()>& settings, bool force,
                            std::function<void(int)> post, TUpdateAnswered answered = {});
    // How long a whole request may take.
    static inline int TimeoutMs = 10000;
    // The request address for a check.
    static QString RequestUrl(const TUpdateCheck& check);
};

}  // namespace qv
