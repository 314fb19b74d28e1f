/*
 * Turns key presses into direct control of volume, position, speed, window, picture and playlist,
 * according to one current mode. LoadExpertHotKeyST must fill the settings first, because the
 * digit keys and step sizes that the handler compares and applies come from there. AdvansedKey
 * then tests a key in a fixed order: it records a value digit, tries the playlist keys, mode
 * changes and F6, and last hands the key to DigitAction or PlusMinusAction. Those two reach the
 * player through TExpertHost, mostly reading the present state, computing a new value and writing
 * it back. A Ctrl number can span two presses, so the entry state lives in the object between
 * calls. F6WindowRect stands apart as plain geometry without state.
 */
#include "core/ExpertKeys.h"

#include <algorithm>
#include <cmath>

#include "core/CmdCodes.h"
#include "core/CoreHost.h"

namespace qv {

namespace {

// Where a mode's two steps are stored and the range both are held to. Several modes share an
// element: 2, 12 and 18 read HotKeyJump, 3 and 13 HotKeySpeed, 5 and 19 HotKeySize, 15 to 17
// HotKeyAngle, so one stored change reaches them together.
struct TModeSteps {
    const char* Key;  // the element holding "delta1" and "delta2"; none for mode 14
    int Min, Max;
};

// Modes 1..19 in order.
constexpr TModeSteps kModeSteps[kExpertModes] = {
    {"ExtHotKey.HotKeyVolume", 1, 50},
    {"ExtHotKey.HotKeyJump", 100, 300000},
    {"ExtHotKey.HotKeySpeed", 1, 10},
    {"ExtHotKey.HotKeyMove", 1, 50},
    {"ExtHotKey.HotKeySize", 1, 50},
    {"ExtHotKey.HotKeyZoom", 1, 50},
    {"ExtHotKey.HotKeyB", 1, 50},
    {"ExtHotKey.HotKeyC", 1, 50},
    {"ExtHotKey.HotKeyS", 1, 50},
    {"ExtHotKey.HotKeyADelay", 100, 300000},
    {"ExtHotKey.HotKeySDelay", 100, 300000},
    {"ExtHotKey.HotKeyJump", 100, 300000},
    {"ExtHotKey.HotKeySpeed", 1, 10},
    {nullptr, 1, 10},
    {"ExtHotKey.HotKeyAngle", 1, 90},
    {"ExtHotKey.HotKeyAngle", 1, 90},
    {"ExtHotKey.HotKeyAngle", 1, 90},
    {"ExtHotKey.HotKeyJump", 100, 300000},
    {"ExtHotKey.HotKeySize", 1, 50},
};

}  // namespace

// Overwrites the fields of st in place. The notebook flag has to be read before the value-digit
// keys are built at the end, since it decides which key codes they get.
void LoadExpertHotKeyST(TExpertKeySettings& st, const TCorePrefs& prefs,
                        const std::function<QString(const QString&)>& lang) {
    st.stNotebook = prefs.ReadBool("ExtHotKey.Notebook");
    st.RejimNumKey = prefs.ReadInteger("ExtHotKey.RejimNumKey");
    for (int i = 1; i <= kExpertModes; ++i) {
        const int mode = prefs.ReadInteger("ExtHotKey.User" + QString::number(i));
        // Values 20..255 pass here although the handler has no action for them; ChangeMode and
        // AdvansedKey therefore check against kExpertModes again before they index a table or act.
        st.UserRejim[i] = mode >= 0 && mode <= 255 ? mode : 0;
    }
    // Starts at 0, unlike the mode loops, because index 0 names the "no mode" choice. An empty
    // lang function leaves the names blank instead of being called.
    for (int i = 0; i <= kExpertModes; ++i)
        st.NameRejim[i] = lang ? lang("ExtHotKey." + QString::number(i)) : QString();
    for (int mode = 1; mode <= kExpertModes; ++mode) {
        const TModeSteps& steps = kModeSteps[mode - 1];
        for (int n = 1; n <= 2; ++n) {
            // Mode 14 has no stored steps and gets 1, which its plus and minus do not use: they
            // move by 1 or 10 entries.
            const int stored =
                steps.Key ? prefs.ReadInteger(QString(steps.Key) + ".delta" + QString::number(n)) : 1;
            // Clamping keeps a missing or odd preference from making plus and minus stand still or
            // leap: a stored 0 for HotKeyJump becomes 100, and 500 for HotKeySpeed becomes 10.
            st.MasDelta[mode][n] = std::clamp(stored, steps.Min, steps.Max);
        }
    }
    st.stHotKeyEnableExpert = prefs.ReadInteger("ExtHotKey.HotKeyEnableExpert");
    st.stKeyMinus = prefs.ReadInteger("ExtHotKey.KodNumPad.KeyMinus");
    st.stKeyPlus = prefs.ReadInteger("ExtHotKey.KodNumPad.KeyPlus");
    st.stHotkeyRejimsInc = prefs.ReadInteger("ExtHotKey.HotkeyRejimsInc");
    st.stHotkeyRejimsDec = prefs.ReadInteger("ExtHotKey.HotkeyRejimsDec");
    for (int i = 1; i <= 9; ++i)
        st.keyRej[i] = '0' + i;
    // The "0" key sits at position 10, after "1" to "9", as it does on the main row.
    st.keyRej[10] = '0';
    const int firstDigit = st.stNotebook ? '0' : 96;  // the keypad's "0" is 96
    for (int d = 0; d <= 9; ++d)
        st.stKeyNumPad[d] = firstDigit + d;
}

namespace {

constexpr int kKeyF6 = 117, kKeyHome = 36, kKeyEnd = 35;
constexpr int kMinVideoW = 100;
constexpr int kMinPlayListWidth = 160;

int Round(double v) {
    return int(std::nearbyint(v));  // halves go to the even neighbour
}

const char* const kAngleKeys[3] = {"Video.BCS.AngleX", "Video.BCS.AngleY", "Video.BCS.AngleZ"};

// The folder view's folder part: below 2 it becomes 1; it leaves the files at least 30 pixels of the list.
void SizeDirFolders(int width, TExpertHost& host) {
    // The second clamp matters for a narrow list. With a list of 200, a wish of 190 becomes 170;
    // with a list of 20 the limit is -10, and the folder part ends at 1.
    width = std::min(width < 2 ? 1 : width, host.PlayListWidth() - 30);
    host.SetDirFolderWidth(std::max(width, 1));
}

}  // namespace

// The order of the sections matters: a digit's entry is recorded before the action that reads it,
// and a mode change comes before the mode's own keys. False tells the caller that the key was not
// used here.
bool TExpertKeys::AdvansedKey(int key, TKeyShift shift, TExpertHost& host) {
    TExpertKeySettings& S = Settings;
    // 1. Classify.
    int digit = -1;
    // In notebook mode the main-row digits do two jobs: without Shift they enter values, with
    // Shift they pick modes. Shift therefore keeps them from being read as values, and section 5
    // makes the matching test.
    if (!(S.stNotebook && shift.Shift)) {
        for (int i = 0; i <= 9; ++i)
            if (S.stKeyNumPad[i] == key)
                digit = i;
    }
    // 2. The entry of a value digit.
    if (digit >= 0) {
        const int mode = S.RejimNumKey;
        if (shift.Ctrl) {
            // Modes 2 and 3 take a single Ctrl digit. For mode 2 it is turned into seconds, so
            // Ctrl+5 stores 300 and DigitAction jumps 300000 ms, five minutes.
            if (mode == 2 || mode == 3) {
                NumKey = 2;
                DeltaKey = mode == 2 ? digit * 60 : digit;
                countKey = 0;
            } else if (countKey == 0) {
                if (mode == 4) {
                    NumKey = 2;  // acts at once
                    DeltaKey = digit;
                } else {
                    // The first digit is kept as a key code and consumed without acting; the
                    // number is complete with the next Ctrl digit.
                    predKey = key;
                    countKey = 1;
                    return true;  // the first of two digits
                }
            } else {
                int first = 0;
                for (int i = 0; i <= 9; ++i)
                    if (S.stKeyNumPad[i] == predKey)
                        first = i;
                // Ctrl+3 followed by Ctrl+7 gives 7 + 10 * 3 = 37. Small values need a leading
                // zero, as in 0 and 5 for 5.
                DeltaKey = digit + 10 * first;
                NumKey = 2;
                countKey = 0;
            }
        } else {
            // A digit without Ctrl acts at once and drops a half-entered Ctrl number.
            DeltaKey = digit;
            NumKey = 1;
            countKey = 0;
        }
    } else {
        // A key that is no value digit cancels a pending first digit, so it cannot join a digit
        // typed later.
        predKey = S.stKeyNumPad[0];
        countKey = 0;
    }
    // 3. Moving and selecting playlist entries.
    const bool onlyCtrl = shift.Ctrl && !shift.Alt && !shift.Shift;
    const bool onlyAlt = shift.Alt && !shift.Ctrl && !shift.Shift;
    // Ctrl moves the selected entry and Alt just selects. The move is a swap: the entry that was
    // first or last takes the selected one's old place, and those between stay put.
    if ((key == kKeyHome || key == kKeyEnd) && (onlyCtrl || onlyAlt) && host.PlayListVisible() &&
        host.PlGridExists()) {
        const int target = key == kKeyHome ? 0 : host.PlCount() - 1;
        // End in an empty list gives a target of -1, so nothing is selected, yet the key still
        // counts as consumed.
        if (target >= 0) {
            if (onlyCtrl && host.PlSelIndex() >= 0)
                host.PlSwapEntries(host.PlSelIndex(), target);
            host.PlSelect(target);
        }
        return true;
    }
    // 4. Stepping through the modes.
    if (key != 0 && (key == S.stHotkeyRejimsInc || key == S.stHotkeyRejimsDec)) {
        countKey = 0;
        if (key == S.stHotkeyRejimsInc)
            NomerR = NomerR >= kExpertModes ? 1 : NomerR + 1;
        else
            NomerR = NomerR <= 1 ? kExpertModes : NomerR - 1;
        return ChangeMode(host);
    }
    // 5. Picking a mode.
    if (S.stNotebook == shift.Shift) {
        for (int p = 1; p <= 10; ++p) {
            if (S.keyRej[p] != key)
                continue;
            // Ctrl reaches the second half of the list: "3" picks position 3 and Ctrl+"3" position
            // 13. "0" picks 10 with or without Ctrl.
            NomerR = shift.Ctrl && p <= 9 ? p + 10 : p;
            countKey = 0;
            return ChangeMode(host);
        }
    }
    // 7. F6 fits the window to the video.
    if (key == kKeyF6 && !shift.Shift && !shift.Ctrl) {
        host.FitWindowF6();
        return true;
    }
    // 8.-10. The mode's actions.
    const int z = shift.Alt ? -1 : 1;
    // When DigitAction refuses the digit, for instance because no file is loaded, control goes on
    // and the key can end up unconsumed.
    if (digit >= 0 && S.RejimNumKey >= 1 && S.RejimNumKey <= kExpertModes &&
        DigitAction(digit, z, shift.Alt, host))
        return true;
    if (key == S.stKeyPlus || key == S.stKeyMinus)
        return PlusMinusAction(key == S.stKeyPlus, shift.Ctrl ? 2 : 1, shift.Alt, host);
    return false;
}

// 6. The mode of the current list position becomes current.
bool TExpertKeys::ChangeMode(TExpertHost& host) {
    Settings.RejimNumKey = Settings.UserRejim[NomerR];
    if (Settings.RejimNumKey == 0)
        return false;  // none: the key keeps its ordinary binding
    host.SetPrefText("ExtHotKey.RejimNumKey", QString::number(Settings.RejimNumKey));
    const int mode = Settings.RejimNumKey;
    // The bound check keeps modes above 19 from reading past the name table; they show just the
    // position number and a dot.
    host.Info(QString::number(NomerR) + "." + (mode <= kExpertModes ? Settings.NameRejim[mode] : QString()));
    return true;
}

// Rates are in tenths, so 10 is normal speed. The preference is written first because speed play
// starts at the stored rate, and the value is read back so that the host's figure decides what
// follows.
void TExpertKeys::ApplyRate(int rate, TExpertHost& host) {
    host.SetPrefText("Video.SpeedPlayRate", QString::number(rate));
    rate = host.SpeedPlayRate();
    const TPlayerState state = host.PlayerState();
    // Playback is changed just while something is running. In other states, such as pause, the new
    // rate is stored and playback is left alone.
    if (rate != 10 && (state == psSpeedPlay || state == psPlaying))
        host.SpeedPlay();
    else if (rate == 10 && state == psSpeedPlay)
        host.Play();
}

void TExpertKeys::ApplyZoom(int zoom, TExpertHost& host) {
    const int minZoom = host.WheelMinZoom();
    const int maxZoom = host.WheelMaxZoom();
    // std::clamp requires the lower bound to come first, so the two wheel limits are sorted in
    // case the preferences hold them the wrong way round.
    zoom = std::clamp(zoom, std::min(minZoom, maxZoom), std::max(minZoom, maxZoom));
    // Below 100% the picture is smaller than its full size, and an old pan offset would leave it
    // off centre.
    if (zoom < 100)
        host.SetPan(QPoint(0, 0));
    host.SetZoom(zoom);
    host.Info(host.LangText("Misc.Zoom") + ": " + QString::number(zoom) + "%");
}

// The delay travels through the preference, which the host then hands on, so the write must come
// first. The message uses the value read back, and its sign picks the wording.
void TExpertKeys::ApplySubtitleDelay(int ms, TExpertHost& host) {
    host.SetPrefText("Subtitles.View.Timing.Delay", QString::number(ms));
    host.ApplySubtitleDelay();
    const int delay = host.SubtitleDelay();
    const QString kind = host.LangText(delay < 0 ? "OSD.SubtitleShiftKind.F" : "OSD.SubtitleShiftKind.S");
    host.Info(host.LangText("OSD.SubtitleShift").arg(delay).arg(kind));
}

// Digits stand for places as they lie on a keypad: 8 is the top edge, 3 the bottom-right corner, 5
// the centre. The four edge digits change one coordinate and keep the other; 0 does nothing.
void TExpertKeys::SnapWindow(int digit, TExpertHost& host) {
    const QRect work = host.WorkArea();
    QRect r = host.WindowRect();
    // Edges are computed as start plus size because QRect::right() and bottom() give one less. In
    // a work area 1920 wide, an 800 wide window snapped right starts at 1120.
    const int right = work.left() + work.width(), bottom = work.top() + work.height();
    switch (digit) {
        case 8:
            r.moveTop(work.top());
            break;
        case 2:
            r.moveTop(bottom - r.height());
            break;
        case 4:
            r.moveLeft(work.left());
            break;
        case 6:
            r.moveLeft(right - r.width());
            break;
        case 7:
            r.moveTopLeft(work.topLeft());
            break;
        case 9:
            r.moveTopLeft(QPoint(right - r.width(), work.top()));
            break;
        case 1:
            r.moveTopLeft(QPoint(work.left(), bottom - r.height()));
            break;
        case 3:
            r.moveTopLeft(QPoint(right - r.width(), bottom - r.height()));
            break;
        case 5:
            r.moveTopLeft(QPoint((work.width() - r.width()) / 2 + work.left(),
                                 (work.height() - r.height()) / 2 + work.top()));
            break;
        default:
            return;
    }
    host.SetWindowRect(r);
}

void TExpertKeys::MoveWindowBy(int digit, TExpertHost& host) {
    if (digit == 5) {
        SnapWindow(5, host);
        return;
    }
    // Plus and minus in mode 4 choose between the two steps through EndDelata; until minus has
    // been pressed, the first step applies.
    const int step = Settings.MasDelta[4][EndDelata == 2 ? 2 : 1];
    int dx = 0, dy = 0;
    switch (digit) {
        case 8:
            dy = -step;
            break;
        case 2:
            dy = step;
            break;
        case 4:
            dx = -step;
            break;
        case 6:
            dx = step;
            break;
        case 7:
            dx = -step, dy = -step;
            break;
        case 9:
            dx = step, dy = -step;
            break;
        case 1:
            dx = -step, dy = step;
            break;
        case 3:
            dx = step, dy = step;
            break;
        default:
            return;
    }
    const QRect work = host.WorkArea();
    QRect r = host.WindowRect();
    const int right = work.left() + work.width(), bottom = work.top() + work.height();
    // A move that would cross an edge of the work area stops at that edge.
    int left = r.left() + dx, top = r.top() + dy;
    // Just the edge in the direction of travel is tested, so a window already hanging over another
    // edge is not pulled in. With the work area at 0, a window at 20 moved left by 50 stops at 0,
    // not -30.
    if (dx < 0 && left < work.left())
        left = work.left();
    if (dx > 0 && left + r.width() > right)
        left = right - r.width();
    if (dy < 0 && top < work.top())
        top = work.top();
    if (dy > 0 && top + r.height() > bottom)
        top = bottom - r.height();
    r.moveTopLeft(QPoint(left, top));
    host.SetWindowRect(r);
}

void TExpertKeys::SizeWindow(int digit, bool ctrl, TExpertHost& host) {
    const QRect work = host.WorkArea();
    QRect r = host.WindowRect();
    int width = 0, height = 0;
    // A repeated 9 fills the work area. With a height of 1000 the first press gives 900; on the
    // second, 900 + 10 reaches the limit of 900. The 10 pixels allow for small differences in the
    // real window height.
    if (!ctrl && digit == 9 && r.height() + 10 >= 0.9 * work.height()) {
        host.SetWindowRect(work);
        return;
    }
    const int entry = ctrl ? DeltaKey : digit;
    if (entry == 0) {
        host.Cmd(QVC_WINDOW_ORIGINAL);
        return;
    }
    if (ctrl) {
        // A Ctrl entry is a percentage of the work area with a floor of 10, so 05 acts as 10%. A
        // plain digit counts tenths: 5 is half in both directions.
        const int percent = std::max(entry, 10);
        width = Round(work.width() * percent / 100.0);
        height = Round(work.height() * percent / 100.0);
    } else {
        width = work.width() * entry / 10;
        height = work.height() * entry / 10;
    }
    if (host.CaptionVisible()) {
        width = std::max(width, 220);
        height = std::max(height, 220);
    }
    const int right = work.left() + work.width(), bottom = work.top() + work.height();
    int left = r.left(), top = r.top();
    // The top-left corner stays unless the new size would cross the right or bottom edge; then the
    // window shifts back just far enough.
    if (left + width > right)
        left = right - width;
    if (top + height > bottom)
        top = bottom - height;
    host.SetWindowRect(QRect(left, top, width, height));
}

// 8 and 2 move the offset by 100 vertically, 4 and 6 horizontally, the corner digits both ways,
// and 5 centres the picture.
void TExpertKeys::Pan(int digit, TExpertHost& host) {
    QPoint p = host.Pan();
    switch (digit) {
        case 8:
            p.ry() += 100;
            break;
        case 2:
            p.ry() -= 100;
            break;
        case 4:
            p.rx() += 100;
            break;
        case 6:
            p.rx() -= 100;
            break;
        case 7:
            p += QPoint(100, 100);
            break;
        case 9:
            p += QPoint(-100, 100);
            break;
        case 1:
            p += QPoint(100, -100);
            break;
        case 3:
            p -= QPoint(100, 100);
            break;
        case 5:
            p = QPoint(0, 0);
            break;
        default:
            return;
    }
    const QSize panel = host.VideoPanelSize();
    const double zoom = host.Zoom() / 100.0;
    // Below full size there is nothing to pan.
    const int maxX = std::max(0, Round((zoom - 1) * panel.width() / 2));
    const int maxY = std::max(0, Round((zoom - 1) * panel.height() / 2));
    host.SetPan(QPoint(std::clamp(p.x(), -maxX, maxX), std::clamp(p.y(), -maxY, maxY)));
}

// Shared by the digit and the plus/minus actions so that both accept the same renderer types.
bool TExpertKeys::RotationAllowed(TExpertHost& host) const {
    const int type = host.RendererType();
    return host.FileLoaded() && (type == 1 || type == 3 || type == 5 || type == 6);
}

// The host takes the three angles together, so the other two are read and passed back unchanged;
// just the changed axis is stored.
void TExpertKeys::SetAngle(int axis, int value, TExpertHost& host) {
    int angles[3] = {host.Angle(0), host.Angle(1), host.Angle(2)};
    angles[axis] = value;
    host.SetAngles(angles[0], angles[1], angles[2]);
    host.SetPrefText(kAngleKeys[axis], QString::number(value));
}

// A plain digit mostly sets a tenth of the range and Ctrl an exact number. The return value is
// whether the key was consumed, which some modes report even when there was nothing to change.
bool TExpertKeys::DigitAction(int digit, int z, bool alt, TExpertHost& host) {
    const int mode = Settings.RejimNumKey;
    const bool ctrl = NumKey == 2;
    const int d = DeltaKey;  // the digit, or the Ctrl entry
    const bool file = host.FileLoaded();
    const bool picture = file && host.HasPicture();
    switch (mode) {
        case 1: {
            // Nine tenths is as far as one plain digit reaches, so 9 pressed again at 90 gives
            // 100. The brightness-style modes, zoom and delays use the same rule for their last
            // step.
            const int volume = ctrl ? d : (host.VolumePos() == 90 && d == 9 ? 100 : d * 10);
            host.SetVolumePos(volume);
            return true;
        }
        case 2:
        case 12: {
            if (!file)
                return false;
            qint64 amount;
            // In mode 2 a plain digit counts ten-second units, so 3 jumps 30 s, and 0 stands for
            // five minutes. With Ctrl, d already holds seconds, and 0 gives ten minutes.
            if (mode == 2)
                amount = digit == 0 ? (ctrl ? 600000 : 300000) : (ctrl ? d * 1000LL : d * 10000LL);
            else
                amount = digit == 0 ? (ctrl ? 3600000 : 600000) : d * 60000LL;
            // The host receives the absolute target rather than the distance: at 60000 ms, Alt
            // with an amount of 30000 asks for 30000.
            const qint64 target = host.Position() + z * amount;
            if (z == -1)
                host.JumpBackward(target);
            else
                host.JumpForward(target);
            return true;
        }
        case 3:
        case 13: {
            if (!file)
                return false;
            int rate;
            // With Ctrl the number is the whole speed, so 5 gives 50, or x5.0, and 0 gives the
            // maximum. Without it the digit is the decimal: 5 gives 15, or x1.5, Alt+5 gives x0.5,
            // and 0 restores normal speed.
            if (ctrl)
                rate = d == 0 ? kMaxSpeedRate : d * 10;
            else
                rate = d == 0 ? 10 : (alt ? d : 10 + d);
            // Doubled digits in a two-digit entry mean the single one: 55 arrives as 550 and
            // becomes 50, x5.0. 11 stays at 110, x11, while 40 is no such pair and is later
            // clamped from 400 to 320.
            if (rate >= 220 && rate <= 990 && rate % 110 == 0)
                rate /= 11;  // 990 .. 220 are meant as 90 .. 20
            rate = std::clamp(rate, 1, kMaxSpeedRate);
            // Must be read before ApplyRate, which leaves speed play when the rate is 10;
            // afterwards there would be no sign that it had been running.
            const bool wasSpeed = host.PlayerState() == psSpeedPlay;
            ApplyRate(rate, host);
            if (rate == 10 && wasSpeed)
                host.Info(host.LangText("Command.104") + ": " + QString::asprintf("x%1.1f", rate / 10.0));
            return true;
        }
        case 4:
            if (ctrl)
                MoveWindowBy(digit, host);
            else
                SnapWindow(d, host);
            return true;
        case 5:
            SizeWindow(d, ctrl, host);
            return true;
        case 6: {
            if (!picture)
                return false;
            if (alt) {
                Pan(digit, host);
                return true;
            }
            const int maxZoom = host.WheelMaxZoom();
            // The value that digit 9 produces, kept for comparison. With a maximum of 500, 5 gives
            // 300 and 9 gives 460; 9 again at 460 goes to 500.
            const int ninth = Round((maxZoom - 100) * 9 / 10.0) + 100;
            int zoom = ctrl ? d * 10 : Round((maxZoom - 100) * d / 10.0) + 100;
            if (d == 9 && !ctrl && host.Zoom() == ninth)
                zoom = maxZoom;
            // Zero means the natural 100% for plain and Ctrl entries, overriding the 0% that a
            // Ctrl entry would give.
            if (d == 0)
                zoom = 100;
            ApplyZoom(zoom, host);
            return true;
        }
        case 7:
        case 8:
        case 9: {
            if (!picture)
                return false;
            int bcs[3];
            host.GetBCS(bcs[0], bcs[1], bcs[2]);
            // A reference into the array, so the other two values go back to SetBCS as they were
            // read. The old value is still needed on the right-hand side to recognise a repeated
            // 9.
            int& value = bcs[mode - 7];
            // The plain digit 5 and a Ctrl entry of 00 both give the middle: 0, 100 and 150 for
            // modes 7, 8 and 9. Ctrl+75 gives 50, 150 and 225. Mode 8 has a floor of 2, which
            // plain 0 reaches.
            if (mode == 7)
                value = ctrl ? (d == 0 ? 0 : d * 2 - 100) : (value == 80 && d == 9 ? 100 : d * 20 - 100);
            else if (mode == 8)
                value = std::max(2, ctrl ? (d == 0 ? 100 : d * 2) : (value == 180 && d == 9 ? 200 : d * 20));
            else
                value = ctrl ? (d == 0 ? 150 : d * 3) : (value == 270 && d == 9 ? 300 : d * 30);
            host.SetBCS(bcs[0], bcs[1], bcs[2]);
            return true;
        }
        case 10:
        case 11: {
            if (!file)
                return mode == 11;
            const int current = mode == 10 ? host.AudioDelay() : host.SubtitleDelay();
            int delay;
            // Ctrl entries count tenths of a second, so 25 is 2500 ms, and plain digits whole
            // seconds. Alt makes the delay negative, and the repeated 9 then goes from -9000 to
            // -10000.
            if (ctrl)
                delay = d == 0 ? 0 : z * d * 100;
            else
                delay = current == z * 9000 && d == 9 ? z * 10000 : z * d * 1000;
            if (mode == 10)
                host.SetAudioDelay(delay);
            else
                ApplySubtitleDelay(delay, host);
            return true;
        }
        case 14: {
            // Entries are numbered from 1 for the user: Ctrl with 12 plays index 11. Zero gives -1
            // and plays nothing. The folder view takes precedence over the playlist once it is
            // built and has files.
            const int index = d - 1;
            if (host.DirBuilt() && host.DirFileCount() > 0) {
                if (index >= 0 && index < host.DirFileCount())
                    host.DirPlayFile(index);
            } else if (index >= 0 && index < host.PlCount()) {
                host.PlPlayEntry(index);
            }
            return true;
        }
        case 15:
        case 16:
        case 17: {
            if (!RotationAllowed(host))
                return false;
            const int axis = mode - 15;
            // Pressing 0 on an axis already at 0 clears the other two, so 0 twice straightens the
            // picture completely.
            if (!ctrl && host.Angle(axis) == 0 && d == 0) {
                for (int other = 0; other < 3; ++other)
                    if (other != axis)
                        SetAngle(other, 0, host);
                return true;
            }
            SetAngle(axis, ctrl ? d * z : d * 10 * z, host);
            return true;
        }
        case 18: {
            if (!file)
                return false;
            // The stretch to run through, in seconds: plain 3 gives 30 and plain 0 gives 300.
            const int t = digit == 0 ? (ctrl ? 600 : 300) : (ctrl ? d : d * 10);
            int rate, ticks;
            if (!alt) {
                // At x16 a 100 ms tick covers 1.6 s, hence the division by 16 after multiplying by
                // 10. Ten seconds get 8 extra: 180 / 16 = 11.25, so 11 ticks. The extra shrinks
                // for longer stretches.
                const int b = t <= 20 ? 8 : t <= 40 ? 6 : 4;
                rate = 160;
                ticks = Round((t + b) * 10 / 16.0);
            } else {
                // The same sum at x32: for 10 s, (10 + 20) * 10 / 32 = 9.375 gives 9 ticks.
                const int a = t <= 20 ? 20 : t <= 40 ? 15 : 12;
                rate = 320;
                ticks = Round((t + a) * 10 / 32.0);
            }
            host.SetPrefText("Video.SpeedPlayRate", QString::number(rate));
            host.SpeedPlay();
            host.StopSpeedPlayAfter(ticks);
            return true;
        }
        case 19: {
            if (!host.PlayListVisible())
                return true;
            if (alt) {
                if (host.DirBuilt()) {
                    const int list = host.PlayListWidth();
                    SizeDirFolders(ctrl ? list * d / 100 : list * d / 10, host);
                }
                return true;
            }
            const int window = host.WindowRect().width();
            const int width = ctrl ? window * d / 100 : window * d / 10;
            // The outer maximum wins when the limits conflict: in a window 240 wide the video
            // limit allows 140, but the list still gets 160. At 1000 wide, Ctrl+95 asks for 950
            // and gets 900.
            host.SetPlayListWidth(std::max(std::min(width, window - kMinVideoW), kMinPlayListWidth));
            return true;
        }
        default:
            return false;
    }
}

// k selects the mode's first step or, with Ctrl, the second. Apart from the refused modes the key
// is consumed even if a missing file or picture leaves nothing to adjust.
bool TExpertKeys::PlusMinusAction(bool plus, int k, bool alt, TExpertHost& host) {
    const int mode = Settings.RejimNumKey;
    if (mode < 1 || mode > kExpertModes || mode == 18)
        return false;
    const int s = Settings.MasDelta[mode][k];
    const int sign = plus ? 1 : -1;
    const bool file = host.FileLoaded();
    const bool picture = file && host.HasPicture();
    switch (mode) {
        case 1:
            host.SetVolumePos(std::clamp(host.VolumePos() + sign * s, 0, host.VolumeMax()));
            break;
        case 2:
        case 12:
            if (file) {
                if (plus)
                    host.JumpForward(host.Position() + s);
                else
                    host.JumpBackward(host.Position() - s);
            }
            break;
        case 3:
        case 13:
            if (file) {
                int rate = host.SpeedPlayRate();
                // Stepping down by 10 from normal speed is clamped to 1, so the way back goes to
                // 10 rather than 11 and lands on normal speed again.
                rate = plus && rate == 1 && s == 10 ? 10 : rate + sign * s;
                ApplyRate(std::clamp(rate, 1, kMaxSpeedRate), host);
            }
            break;
        case 4:
            // The window does not move here; the key selects which step the later Ctrl digits of
            // mode 4 use.
            EndDelata = plus ? 1 : 2;
            break;
        case 5: {
            const QRect work = host.WorkArea();
            QRect r = host.WindowRect();
            int left = r.left(), top = r.top();
            int width = r.width() + sign * s, height = r.height() + sign * s;
            if (alt) {  // the bottom-right corner stays
                left -= sign * s;
                top -= sign * s;
            }
            left = std::max(left, work.left());
            top = std::max(top, work.top());
            const int right = work.left() + work.width(), bottom = work.top() + work.height();
            // Growth past the right or bottom edge is cut from the size, whereas SizeWindow shifts
            // the window instead. A floor of 50 in both directions keeps repeated minus from
            // shrinking it to nothing.
            if (left + width > right)
                width = right - left;
            if (top + height > bottom)
                height = bottom - top;
            host.SetWindowRect(QRect(left, top, std::max(width, 50), std::max(height, 50)));
            break;
        }
        case 6:
            if (picture)
                ApplyZoom(host.Zoom() + sign * s, host);
            break;
        case 7:
        case 8:
        case 9:
            if (picture) {
                int bcs[3];
                host.GetBCS(bcs[0], bcs[1], bcs[2]);
                // One range per mode, in the order 7, 8, 9, matching the extremes the digits can
                // set.
                const int low[] = {-100, 2, 0}, high[] = {100, 200, 300};
                const int i = mode - 7;
                bcs[i] = std::clamp(bcs[i] + sign * s, low[i], high[i]);
                host.SetBCS(bcs[0], bcs[1], bcs[2]);
            }
            break;
        case 10:
            if (file)
                host.SetAudioDelay(host.AudioDelay() + sign * s);
            break;
        case 11:
            if (file)
                ApplySubtitleDelay(host.SubtitleDelay() + sign * s, host);
            break;
        case 14: {
            if (host.DirBuilt() && host.DirFileCount() > 0) {
                // There is no wrap-around: at index 5 of 12 files, Ctrl with plus asks for 15 and
                // nothing happens.
                const int index = host.DirFileIndex() + sign * (k == 2 ? 10 : 1);
                if (index >= 0 && index < host.DirFileCount())
                    host.DirPlayFile(index);
                break;
            }
            const int count = host.PlCount();
            if (count == 0)
                break;
            int index = host.PlPlayPos();
            // With nothing playing, the step starts from the selection. If that is -1 too, plus
            // leads to the first entry.
            if (index < 0)
                index = host.PlSelIndex();
            index += sign * (k == 2 ? 10 : 1);
            if (index >= 0 && index < count)
                host.PlPlayEntry(index);
            break;
        }
        case 15:
        case 16:
        case 17:
            if (RotationAllowed(host)) {
                const int axis = mode - 15;
                int angle = host.Angle(axis) + sign * s;
                // The picture stands on its edge at these angles: rotation about X or Y skips them.
                if (mode != 17 && (angle == 90 || angle == -90 || angle == 270 || angle == -270))
                    angle += sign * s;
                // Wraps after a full turn while 360 itself is kept: 355 plus 10 gives 365, stored
                // as 5. Negative angles mirror this.
                if (angle > 360)
                    angle -= 360;
                else if (angle < -360)
                    angle += 360;
                SetAngle(axis, angle, host);
            }
            break;
        case 19:
            // Alt moves the border inside the list between folders and files, which needs the
            // folder view; otherwise the list's own width changes under the same limits as in
            // DigitAction.
            if (host.PlayListVisible() && alt && host.DirBuilt()) {
                SizeDirFolders(host.DirFolderWidth() + sign * s, host);
            } else if (host.PlayListVisible() && !alt) {
                const int window = host.WindowRect().width();
                const int width = host.PlayListWidth() + sign * s;
                host.SetPlayListWidth(std::max(std::min(width, window - kMinVideoW), kMinPlayListWidth));
            }
            break;
        default:
            break;
    }
    return true;
}

// Computes the rectangle without touching the window. A video without a usable size gives the
// whole work area, which also avoids a division by zero in the aspect.
QRect F6WindowRect(QSize video, const QRect& window, int videoPanelWidth, int barsHeight, int f6Width,
                   int goWindow, const QRect& work) {
    if (video.width() <= 0 || video.height() <= 0)
        return work;
    const double aspect = double(video.width()) / video.height();
    const int width = std::max(f6Width, 100);
    // The video panel keeps its margin beside the window's edges.
    const int panelWidth = width - (window.width() - videoPanelWidth);
    const int height = Round(panelWidth / aspect) + barsHeight + 8;
    QRect r(window.topLeft(), QSize(width, height));
    const int right = work.left() + work.width(), bottom = work.top() + work.height();
    switch (goWindow) {
        case 1:
            r.moveTopLeft(
                QPoint((work.width() - width) / 2 + work.left(), (work.height() - height) / 2 + work.top()));
            break;
        case 2:
            r.moveTopLeft(work.topLeft());
            break;
        case 3:
            r.moveTopLeft(QPoint(right - width, work.top()));
            break;
        case 4:
            r.moveTopLeft(QPoint(work.left(), bottom - height));
            break;
        case 5:
            r.moveTopLeft(QPoint(right - width, bottom - height));
            break;
        // Other values keep the window's present top-left corner, which r was built with.
        default:
            break;
    }
    return r;
}

}  // namespace qv
