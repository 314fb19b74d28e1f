/*
 * Fills three kinds of menu from fixed tables. Each function clears the menu first, so filling it
 * again does not double the entries. Captions come from the text callback, while the object name
 * or data of an action holds an identifier that does not change with the language. The choice goes
 * to a line edit or a callback, and the menu is the context of each connection, so none outlives
 * it.
 */
#include "menus/PickerMenus.h"

#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <utility>

namespace qv {

void SetTagsMenu(QMenu* menu, const TPickerText& text, QLineEdit* edit) {
    menu->clear();
    // The number completes the caption key and the tag is what gets inserted. The menu follows the
    // table's order, not the numbers, which is why "3" comes last.
    const std::pair<const char*, const char*> entries[] = {{"0", "F"}, {"1", "A"}, {"2", "T"},
                                                           {"4", "E"}, {"5", "P"}, {"3", "IF"}};
    // The pointer turns null when the edit is destroyed, so a later click does nothing instead of
    // reaching a dead widget.
    QPointer<QLineEdit> target(edit);
    for (const auto& [number, tag] : entries) {
        const QString insert = '%' + QLatin1String(tag);
        QAction* action = menu->addAction(text(QStringLiteral("Config.Interface.Tags.Popup.") + number));
        action->setObjectName(QLatin1String(tag));
        QObject::connect(action, &QAction::triggered, menu, [target, insert] {
            if (target)
                target->insert(insert);
        });
    }
}

void SetOsdInfoMenu(QMenu* menu, const TPickerText& text, const std::function<void(const QString&)>& pick) {
    menu->clear();
    // An initializer list does not own its elements: they live as long as subs, so no TSub may be
    // kept after the function returns.
    struct TSub {
        const char* Key;
        std::initializer_list<std::pair<const char*, const char*>> Entries;
    };
    // The first string ends the caption key, the second is handed to pick, and they can differ:
    // "VideoCodec" is captioned by "Config.OSD.PopUp.Video.VideoCodec" but picks "VIDEOFORMAT".
    const TSub subs[] = {
        {"Config.OSD.PopUp.General",
         {{"IFHASVIDEO", "IFHASVIDEO"},
          {"IFHASAUDIO", "IFHASAUDIO"},
          {"Artist", "ARTIST"},
          {"Title", "TITLE"},
          {"Format", "FORMAT"},
          {"Filename", "FILENAME"},
          {"Codecs", "CODECS"},
          {"Duration", "DURATION"},
          {"Remains", "REMAINS"},
          {"Position", "POSITION"},
          {"Time", "TIME"},
          {"Size", "SIZE"},
          {"Count", "COUNT"},
          {"Current", "CURRENT"}}},
        {"Config.OSD.PopUp.Video",
         {{"VideoCodec", "VIDEOFORMAT"},
          {"VideoCodecId", "VIDEOCODECID"},
          {"VideoCodecDesc", "VIDEOFORMATINFO"},
          {"VideoCodecProfile", "VIDEOFORMATPROFILE"},
          {"VideoDuration", "VIDEODURATION"},
          {"VideoWidth", "VIDEOWIDTH"},
          {"VideoHeight", "VIDEOHEIGHT"},
          {"VideoAspectRatio", "VIDEOASPECTRATIO"},
          {"VideoFPS", "VIDEOFPS"},
          {"VideoBitrate", "VIDEOBITRATE"},
          {"VideoBitrateMode", "VIDEOBITRATEMODE"}}},
        {"Config.OSD.PopUp.Audio",
         {{"AudioCodec", "AUDIOFORMAT"},
          {"AudioCodecDesc", "AUDIOFORMATINFO"},
          {"AudioCodecProfile", "AUDIOFORMATPROFILE"},
          {"AudioDuration", "AUDIODURATION"},
          {"AudioBitrate", "AUDIOBITRATE"},
          {"AudioBitrateMode", "AUDIOBITRATEMODE"},
          {"AudioSampleRate", "AUDIOSAMPLERATE"},
          {"AudioChannels", "AUDIOCHANNELS"},
          {"AudioChannelsPos", "AUDIOCHANNELSPOS"},
          {"AudioLang", "AUDIOLANGUAGE"},
          {"AudioStream", "AUDIOSTREAM"},
          {"AudioStreamsCount", "AUDIOSTREAMSCOUNT"},
          {"AudioMuxingMode", "AUDIOMUXINGMODE"}}},
    };
    for (const TSub& sub : subs) {
        QMenu* submenu = menu->addMenu(text(QLatin1String(sub.Key)));
        for (const auto& [suffix, key] : sub.Entries) {
            QAction* action = submenu->addAction(text(QLatin1String(sub.Key) + '.' + QLatin1String(suffix)));
            const QString name = QLatin1String(key);
            action->setObjectName(name);
            // Both are captured by value, because the click comes after this function has returned
            // and a reference would dangle.
            QObject::connect(action, &QAction::triggered, menu, [pick, name] { pick(name); });
        }
    }
}

void SetFileInfoCopyMenu(QMenu* menu, const TPickerText& text, const TFileInfoActions& actions) {
    menu->clear();
    const struct {
        QString Caption;
        int Code;
        std::function<void()> Run;
        bool Enabled;
    } entries[] = {
        {text(QStringLiteral("Forms.Info.CopySel")) + QStringLiteral(" (Ctrl+C)"), 3200, actions.CopySelected,
         true},
        {text(QStringLiteral("btnCopyCB")), 3201, actions.CopyAll, true},
        {text(QStringLiteral("FileInfo.SaveCover")), 3202, actions.SaveCover, actions.CoverSelected},
    };
    for (const auto& entry : entries) {
        QAction* action = menu->addAction(entry.Caption);
        action->setData(entry.Code);
        action->setEnabled(entry.Enabled);
        // Calling an empty std::function throws, so an entry without an action is shown but left
        // unconnected.
        if (entry.Run)
            QObject::connect(action, &QAction::triggered, menu, entry.Run);
    }
}

}  // namespace qv
