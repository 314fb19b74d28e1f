#include "core/SubsystemSettings.h"

#include "core/SettingsSnapshot.h"

namespace qv {

TPlayListSettings PlayListSettingsOf(const TSettingsSnapshot& st) {
    TPlayListSettings s;
    s.ExtPrecise = st.stExtPrecise;
    s.AddDoublet = st.stAddDoublet;
    s.ProcessAudioFiles = st.stProcessAudioFiles;
    s.NumberSearch = st.stNumberSearch;
    s.SearchForSimilarFiles = st.stOnOpenSearchForSimilarFiles;
    s.TypSearch = st.stTypSearch;
    s.SortFilesOnAdd = st.stSortFilesOnAdd;
    s.TypLoad = st.stPlayListTypLoad;
    s.ProcessNetM3UPLS = st.stProcessNetM3UPLS;
    s.EraseOnExit = st.stEraseOnExit;
    s.NotDeletePlayFile = st.stNotDeletePlayFile;
    s.ReadHashOnAdd = st.stPlaylistReadHashOnAdd;
    s.UseBytes = st.stUseBytes;
    s.ConnectTimeoutMs = st.stCodecs_SCConnTimeOut;
    s.AdvancedFolders = st.stAdvDir;
    s.CheckMissingAtStart = st.stCheckDFStart;
    s.CheckMissingByTimer = st.stCheckDFTimer;
    s.Tags = st.stPlaylistTags;
    s.CaptionFromTags = st.stCaptionFromTags;
    s.CaptionTagFmt = st.stCaptionTagFmt;
    s.PlaylistTagFmt = st.stPlaylistTagFmt;
    s.StrikeOutDeleted = st.stPlaylistStrikeOutDeleted;
    s.ShowNumbers = st.stPlaylistShowNumbers;
    s.ShowDuration = st.stPlaylistShowDuration;
    s.BookmarksPlayingOnly = st.stBmks_PlayingOnly;
    s.UseSkinColor = st.stPlaylistUseSkinColor;
    s.FontName = st.stPlaylistFontName;
    s.FontSize = st.stPlaylistFontSize;
    s.FontBold = st.stPlaylistFontBold;
    s.BackgroundColor = st.stPlaylistBackgroundClr;
    s.TextColor = st.stPlaylistTextClr;
    s.PlayingFileColor = st.stPlaylistPlayingClr;
    s.SelectionColor = st.stPlaylistSelectionClr;
    s.RepeatFileColor = st.stPlaylistRepeatClr;
    s.DeletedFileColor = st.stPlaylistDeletedClr;
    s.BookmarkColor = st.stPlaylistBookmarkClr;
    s.BookmarkActiveColor = st.stPlaylistBookmarkActiveClr;
    s.CompactHeight = st.stCompactHeight;
    s.MinAudioList = st.stMinAudioList;
    s.AudioSkin = st.stSkinA;
    s.AudioFontBold = st.stPlayListAudioFontBold;
    s.AudioFontSize = st.stPlayListAudioFontSize;
    s.ExtEnabled = st.stPL_EnableExt;
    s.ExtShow = st.stPL_ShowPlExt;
    s.ExtBold = st.stPL_bold;
    s.ExtShowDuration = st.stPL_ShowDur;
    s.ExtShowNumber = st.stPL_ShowNum;
    s.ExtColor = st.stPL_color;
    s.Sticky = st.stSticky;
    s.InsideWorkArea = st.stDoNotAcrossWA;
    s.ShowHint = st.stShowHintPL;
    return s;
}

TPlayerSettings PlayerSettingsOf(const TSettingsSnapshot& st) {
    TPlayerSettings s;
    s.SeekStepIndex = st.stKeySeekItemIndex;
    s.SeekStepSeconds = st.stKeySeek;
    s.JumpSeconds = st.stKeyJump;
    s.KeyFrame = st.stKeyFrame;
    s.KeyFrameTimeLine = st.stKeyFrameTL;
    s.KeyDouble = st.stKeyDouble;
    s.KeyMaxTest = st.stKeyMaxTest;
    s.ConnectTimeoutMs = st.stCodecs_SCConnTimeOut;
    s.ReadTimeoutMs = st.stCodecs_SCReadTimeOut;
    s.MinMediaDurSeconds = st.stMinMediaDur;
    s.SeekLastPos = st.stOnOpenSeekLastPos;
    s.RewindAtEnd = st.stOnDoneRewind;
    s.ApplyFileSettings = st.stOnOpenApplySettings;
    s.SaveBCS = st.stVideoSaveBCS;
    s.DoDVD = st.stOnOpenDoDVD;
    s.ExternalSoundFolders = st.stSoundExtFldrUse;
    s.ExternalSubtitlesActive = st.stSubsSetExternalAsActive;
    s.RememberStreamSwitch = st.stRememberStreamSwitch;
    s.AdvSpeedVolume = st.stAdvSpeedVolume;
    s.ProcVolSpeed = st.stProcVolSpeed;
    s.VolumeMaster = st.stVolumeMaster;
    s.ShowTotalTime = st.stShowOSDTotalTime;
    return s;
}

}  // namespace qv
