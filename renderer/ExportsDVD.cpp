// The disc exports. Discs play by title and chapter; disc menus do not exist with this player.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

#include "renderer/ExportSupport.h"
#include "renderer/LanguageTable.h"

using namespace ExportSupport;

namespace {

// Identity of a disc: the first 8 bytes of an MD5 over its navigation files, or for an image over its
// size and its volume descriptors.
int64_t discIdentity(const QString& folder) {
    // The names fit a disc's root folder as well as a VIDEO_TS folder given directly. Their order
    // is part of the identity, because the contents are hashed one after the other.
    static const char* const files[] = {"VIDEO_TS/VIDEO_TS.IFO", "VIDEO_TS.IFO", "BDMV/index.bdmv",
                                        "BDMV/MovieObject.bdmv"};
    QCryptographicHash hash(QCryptographicHash::Md5);
    bool any = false;
    QFile image(folder);
    if (QFileInfo(folder).isFile() && image.open(QIODevice::ReadOnly)) {
        hash.addData(QByteArray::number(image.size()));
        // The volume descriptors begin at sector 16, and 16 * 2048 is 32768. At most 1 MiB is read
        // from there, so a large image is not hashed as a whole.
        image.seek(32768);
        hash.addData(image.read(1 << 20));
        any = true;
    }
    // For an image these paths lie beneath a plain file and do not open, so the loop adds nothing
    // to its hash.
    for (const char* name : files) {
        QFile file(QDir(folder).filePath(QLatin1String(name)));
        if (file.open(QIODevice::ReadOnly)) {
            hash.addData(file.read(1 << 20));
            any = true;
        }
    }
    // A hash over no data would give every unreadable disc the same identity; -1 tells the caller
    // there is none.
    if (!any)
        return -1;
    const QByteArray digest = hash.result();
    int64_t id = 0;
    // The first digest byte ends up highest: bytes 01 02 03 ... give 0x010203.... The cast keeps a
    // byte of 0x80 or above from being sign-extended over the bytes already collected.
    for (int i = 0; i < 8; ++i)
        id = (id << 8) | uint8_t(digest[i]);
    return id;
}

// Turns the player's language text into the comma-separated list mpv takes. Commas, semicolons,
// bars and blanks all separate entries, and an entry without a known code is left out.
QString languageList(const char16_t* text) {
    QStringList codes;
    for (const QString& part :
         Utf16Text::read(text).split(QRegularExpression(QStringLiteral("[,;| ]+")), Qt::SkipEmptyParts)) {
        const QString code = LanguageTable::codeFor(part);
        if (!code.isEmpty())
            codes << code;
    }
    return codes.join(QLatin1Char(','));
}

}  // namespace

WZR_API WZRResult Lib_DVD_SetMenu(TDVDMenu Menu, bool32 Value) {
    Q_UNUSED(Menu);
    Q_UNUSED(Value);
    return unsupported("Lib_DVD_SetMenu", WZR_E_NOTIMPL);
}

WZR_API WZRResult Lib_DVD_GetAnglesCount(int32_t* Value, int32_t* currentAngle) {
    if (!Value || !currentAngle)
        return WZR_E_POINTER;
    // Both outputs are written even when the call fails, as 0 and 0. A title beyond the end of the
    // table, as when the table could not be read, counts as having one angle.
    const bool disc = engine().isLoaded() && engine().isDisc();
    const QList<DiscTitles::Title>& titles = engine().discTitles().titles;
    const int title = engine().discTitle();
    *Value = !disc ? 0 : title < titles.size() ? titles[title].angles : 1;
    *currentAngle = disc ? engine().discAngle() : 0;
    return disc ? WZR_S_OK : WZR_E_FAIL;
}

WZR_API WZRResult Lib_DVD_GetAngleName(int32_t Index, char16_t* Value) {
    // Index counts from 0, so 0 gives "Angle 1". It is not compared with the number of angles.
    return guarded("Lib_DVD_GetAngleName", [&] {
        return Utf16Text::write(Value, WZR_TEXT_512, QStringLiteral("Angle %1").arg(Index + 1));
    });
}

// The player counts angles from 0 here (the current angle it is told counts from 1).
WZR_API WZRResult Lib_DVD_SetAngle(int32_t Value) {
    return guarded("Lib_DVD_SetAngle", [&] {
        // Choosing the angle already playing is answered here without asking the engine to play it
        // again. Value 0 stands for the engine's angle 1.
        if (Value + 1 == engine().discAngle())
            return engine().isDisc() ? WZR_S_OK : WZR_E_FAIL;
        return engine().playDiscAngle(Value + 1);
    });
}

WZR_API WZRResult Lib_DVD_SetDefaultLangs(const char16_t* AudioLang, const char16_t* SubsLang,
                                          const char16_t* MenuLang) {
    Q_UNUSED(MenuLang);
    return guarded("Lib_DVD_SetDefaultLangs", [&] {
        // This needs only the core, not a loaded media, so the preferences can be set before a
        // disc is opened. mpv consults alang and slang when it selects tracks.
        MpvCore* core = engine().core();
        if (!core)
            return WZR_E_FAIL;
        core->setSoon("alang", languageList(AudioLang));
        core->setSoon("slang", languageList(SubsLang));
        return WZR_S_OK;
    });
}

// Answers a plain "no" with success instead of reporting the function as unsupported, since
// without menus 0 is the true state.
WZR_API WZRResult Lib_DVD_IsDVDMenuActive(int32_t* Value) {
    if (!Value)
        return WZR_E_POINTER;
    *Value = 0;
    return WZR_S_OK;
}

WZR_API WZRResult Lib_DVD_SelectButton(TDVDMenuDirection Value) {
    Q_UNUSED(Value);
    return unsupported("Lib_DVD_SelectButton", WZR_E_NOTIMPL);
}

WZR_API WZRResult Lib_DVD_ActivateSelectedButton(void) {
    return unsupported("Lib_DVD_ActivateSelectedButton", WZR_E_NOTIMPL);
}

WZR_API WZRResult Lib_DVD_ReturnFromSubMenu(void) {
    return unsupported("Lib_DVD_ReturnFromSubMenu", WZR_E_NOTIMPL);
}

WZR_API WZRResult Lib_DVD_GetDiscGUID(int64_t* dvdGuid) {
    if (!dvdGuid)
        return WZR_E_POINTER;
    return guarded("Lib_DVD_GetDiscGUID", [&] {
        *dvdGuid = engine().isDisc() ? discIdentity(engine().discDevice()) : -1;
        // -1 doubles as the failure mark, both for a media that is no disc and for a disc with
        // nothing readable to hash.
        return *dvdGuid == -1 ? WZR_E_FAIL : WZR_S_OK;
    });
}

WZR_API WZRResult Lib_DVD_GetCurPosition(int32_t* Hours, int32_t* Minutes, int32_t* Seconds) {
    if (!Hours || !Minutes || !Seconds)
        return WZR_E_POINTER;
    return guarded("Lib_DVD_GetCurPosition", [&] {
        // 3,725,400 ms are 3725 whole seconds and give 1:02:05. The outputs are filled in before
        // the loaded check, so they are also written when the call fails.
        const int64_t seconds = engine().positionMs() / 1000;
        *Hours = int32_t(seconds / 3600);
        *Minutes = int32_t(seconds / 60 % 60);
        *Seconds = int32_t(seconds % 60);
        return engine().isLoaded() ? WZR_S_OK : WZR_E_FAIL;
    });
}

WZR_API WZRResult Lib_DVD_SetPosition(int32_t TitleIdx, int32_t ChapterIdx, int32_t Hours, int32_t Minutes,
                                      int32_t Seconds) {
    Q_UNUSED(ChapterIdx);
    return guarded("Lib_DVD_SetPosition", [&] {
        // The title is changed first because the time that follows is meant within it. A negative
        // TitleIdx stays in the current title, and a failed change ends the call before the seek.
        if (engine().isDisc() && TitleIdx >= 0 && TitleIdx != engine().discTitle()) {
            const WZRResult status = engine().playDiscTitle(TitleIdx, 0);
            if (status < 0)
                return status;
        }
        // Negative parts count as 0. The hours are widened to 64 bits before multiplying, which
        // makes the whole sum 64-bit: 0:02:05 gives 125,000 ms.
        const int64_t ms =
            (int64_t(std::max(0, Hours)) * 3600 + std::max(0, Minutes) * 60 + std::max(0, Seconds)) * 1000;
        return engine().seekTo(ms, true);
    });
}

// A changed parameter or return type above stops the build here until the shared header's function
// type agrees.
WZR_SIGNATURE(Lib_DVD_SetMenu, TDVD_SetMenu);
WZR_SIGNATURE(Lib_DVD_GetAnglesCount, TDVD_GetAnglesCount);
WZR_SIGNATURE(Lib_DVD_GetAngleName, TDVD_GetAngleName);
WZR_SIGNATURE(Lib_DVD_SetAngle, TDVD_SetAngle);
WZR_SIGNATURE(Lib_DVD_SetDefaultLangs, TDVD_SetDefaultLangs);
WZR_SIGNATURE(Lib_DVD_IsDVDMenuActive, TDVD_IsDVDMenuActive);
WZR_SIGNATURE(Lib_DVD_SelectButton, TDVD_MenuSelectButton);
WZR_SIGNATURE(Lib_DVD_ActivateSelectedButton, TDVD_MenuActivateSelectedButton);
WZR_SIGNATURE(Lib_DVD_ReturnFromSubMenu, TDVD_ReturnFromSubMenu);
WZR_SIGNATURE(Lib_DVD_GetDiscGUID, TDVD_GetDiscID);
WZR_SIGNATURE(Lib_DVD_GetCurPosition, TDVD_GetCurPosition);
WZR_SIGNATURE(Lib_DVD_SetPosition, TDVD_SetPosition);
