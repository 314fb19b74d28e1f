// Types shared between the player and the renderer module WZRenderer.so.
//
// Plain C layout: every record crosses the module boundary as raw memory, so sizes and offsets are
// asserted below for 64-bit. Conventions of every exported function:
//   - the result is a 32-bit status: negative is failure (WZR_E_FAIL and friends), WZR_S_OK success;
//   - a Boolean is a 32-bit value, true -1 (WZR_TRUE) and false 0;
//   - texts are zero-terminated UTF-16 (char16_t); an in-text may be null (read as empty);
//   - an out text is a caller buffer of the size in bytes named by the WZR_TEXT_* constant given at the
//     function; the module never writes more than that and always terminates it;
//   - positions and durations are signed 64-bit milliseconds.
#pragma once

#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t bool32;
typedef int32_t WZRResult;

#define WZR_TRUE (-1)
#define WZR_FALSE 0

#define WZR_S_OK ((WZRResult)0)
#define WZR_S_FALSE ((WZRResult)1)
#define WZR_E_NOTIMPL ((WZRResult)0x80004001u)
#define WZR_E_POINTER ((WZRResult)0x80004003u)
#define WZR_E_ABORT ((WZRResult)0x80004004u)
#define WZR_E_FAIL ((WZRResult)0x80004005u)
#define WZR_E_UNEXPECTED ((WZRResult)0x8000FFFFu)
#define WZR_E_INVALIDARG ((WZRResult)0x80070057u)

// Out-text buffer sizes in bytes (char16_t units = bytes / 2, terminator included).
#define WZR_TEXT_512 512
#define WZR_TEXT_1024 1024
#define WZR_TEXT_MEDIAINFO 1950000
#define WZR_TEXT_EXTMEDIAINFO 5120000

// ---- Enumerations (stored as signed 32-bit values) ----

typedef enum TPlayerState {
    psStopped = 0,
    psPlaying = 1,
    psLoading = 2,
    psPaused = 3,
    psSpeedPlay = 4,
    psNone = 5,
    psForceDWORD = 0x7FFFFFFF
} TPlayerState;

typedef enum TRenderer {
    vrVMR7 = 0,
    vrVMR7CA = 1,
    vrVMR9 = 2,
    vrVMR9CA = 3,
    vrEVR = 4,
    vrEVRCA = 5,
    vrEVRSYNC = 6,
    vrMADVR = 7,
    vrNone = 8,
    vrForceDWORD = 0x7FFFFFFF
} TRenderer;

typedef enum TPreferAspectRatio {
    parDefault = 0,
    parScanWidth = 1,
    parScanHeight = 2,
    parNoAR = 3,
    parUser = 4,
    parPixel = 5,
    parForceDWORD = 0x7FFFFFFF
} TPreferAspectRatio;

typedef enum TNormalizeMethod {
    nmNone = 0,
    nmMPC = 1,
    nmDynAmp = 2,
    nmCompressor = 3,
    nmLeveler = 4,
    nmForceDWORD = 0x7FFFFFFF
} TNormalizeMethod;

typedef enum TImageFormat { ifBMP = 0, ifJPEG = 1, ifPNG = 2, ifForceDWORD = 0x7FFFFFFF } TImageFormat;

typedef enum TNavType { ntTitle = 0, ntChapter = 1, ntBDPlaylist = 2, ntForceDWORD = 0x7FFFFFFF } TNavType;

typedef enum TDVDMenu {
    dmTitle = 2,
    dmRoot = 3,
    dmSubpicture = 4,
    dmAudio = 5,
    dmAngle = 6,
    dmChapter = 7,
    dmForceDWORD = 0x7FFFFFFF
} TDVDMenu;

typedef enum TDVDMenuDirection {
    DMD_Up = 1,
    DMD_Down = 2,
    DMD_Left = 3,
    DMD_Right = 4,
    DMD_ForceDWORD = 0x7FFFFFFF
} TDVDMenuDirection;

typedef enum TOSDMessagePos {
    OSD_NOMESSAGE = 0,
    OSD_BOTTOMLEFT = 1,
    OSD_BOTTOMCENTER = 2,
    OSD_BOTTOMRIGHT = 3,
    OSD_TOPLEFT = 4,
    OSD_TOPCENTER = 5,
    OSD_TOPRIGHT = 6,
    OSD_ForceDWORD = 0x7FFFFFFF
} TOSDMessagePos;

typedef enum TMIStreamKind {
    pStream_General = 0,
    pStream_Video = 1,
    pStream_Audio = 2,
    pStream_Text = 3,
    pStream_Other = 4,
    pStream_Image = 5,
    pStream_Menu = 6,
    pStream_Max = 7,
    skForceDWORD = 0x7FFFFFFF
} TMIStreamKind;

typedef enum TMIInfo {
    Info_Name = 0,
    Info_Text = 1,
    Info_Measure = 2,
    Info_Options = 3,
    Info_Name_Text = 4,
    Info_Measure_Text = 5,
    Info_Info = 6,
    Info_HowTo = 7,
    Info_Max = 8,
    Info_ForceDWORD = 0x7FFFFFFF
} TMIInfo;

typedef enum TMIInfoOption {
    InfoOption_ShowInInform = 0,
    InfoOption_Reserved = 1,
    InfoOption_ShowInSupported = 2,
    InfoOption_TypeOfValue = 3,
    InfoOption_Max = 4,
    InfoOption_ForceDWORD = 0x7FFFFFFF
} TMIInfoOption;

typedef enum TLoadErrorType { LET_Successful = 0, LET_ForceDWORD = 0x7FFFFFFF } TLoadErrorType;

typedef enum TPlayerSeeking {
    pskForward = 0,
    pskBackward = 1,
    pskForwardJump = 2,
    pskBackwardJump = 3,
    pskForceDWORD = 0x7FFFFFFF
} TPlayerSeeking;

typedef enum TSubsFontSize { sfsInc = 0, sfsDec = 1, sfsForceDWORD = 0x7FFFFFFF } TSubsFontSize;

typedef enum TBufType { btNone = 0, btNetwork = 1, btAMOP = 2, btForceDWORD = 0x7FFFFFFF } TBufType;

typedef enum TRendererEvents {
    reToFullScreenBefore = 0,
    reToFullScreenAfter = 1,
    reFromFullScreenBefore = 2,
    reFromFullScreenAfter = 3,
    reForceDWORD = 0x7FFFFFFF
} TRendererEvents;

typedef enum TMediaType {
    MT_VideoOnly = 0,
    MT_AudioOnly = 1,
    MT_Video = 2,
    MT_DVD = 3,
    MT_None = 4,
    MT_ForceDWORD = 0x7FFFFFFF
} TMediaType;

typedef enum TSurfaceType { stSurface = 0, st2D = 1, st3D = 2, stForceDWORD = 0x7FFFFFFF } TSurfaceType;

typedef enum TDX9Resizer {
    dxrsNN = 0,
    dxrsBilinear = 1,
    dxrsBilinearPS2 = 2,
    dxrsBicubicA06 = 3,
    dxrsBicubicA075 = 4,
    dxrsBicubicA1 = 5,
    dxrsForceDWORD = 0x7FFFFFFF
} TDX9Resizer;

typedef enum TSPCMaxRes {
    spmrDesktop = 0,
    spmr2560x1600 = 1,
    spmr1920x1080 = 2,
    spmr1320x900 = 3,
    spmr1280x720 = 4,
    spmr1024x768 = 5,
    spmr800x600 = 6,
    spmr640x480 = 7,
    spmr512x384 = 8,
    spmr384x288 = 9,
    spmrForceDWORD = 0x7FFFFFFF
} TSPCMaxRes;

// ---- Records ----

typedef struct TRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
} TRect;

typedef struct TGUID {
    uint32_t D1;
    uint16_t D2;
    uint16_t D3;
    uint8_t D4[8];
} TGUID;

typedef struct TVideoFormat {
    int32_t width;
    int32_t height;
    double ar;
} TVideoFormat;

typedef struct TVideoSetup {
    TPreferAspectRatio pref_aspect_ratio;
    float aspect_ratio;
    float x_zoom;
    float y_zoom;
    int32_t x_pan;  // per mille of the picture width, positive to the right
    int32_t y_pan;  // per mille of the picture height, positive downwards
} TVideoSetup;

typedef struct TVideoRendererParams {
    bool32 Vsync;
    bool32 AccurVSync;
    bool32 AlterVSync;
    bool32 FlushGPUBeforeVSync;
    bool32 FlushGPUAfterPresent;
    bool32 FlushGPUWait;
    bool32 EnableFrameTimeCorrection;
    bool32 DisableDesktopComposition;
    bool32 Use16235OutputRange;
} TVideoRendererParams;

typedef struct TAudioSetup {
    bool32 use_strim_switcher;
    int32_t audio_time_shift;  // milliseconds, positive delays the sound
    bool32 normalize_recover;
    int32_t normalize_method;  // TNormalizeMethod
    int32_t norm_regain_step;
    int32_t norm_regain_threshold;
    int32_t norm_factor;
    int32_t boost;  // per cent above full volume
    const char16_t* audio_out_device;
} TAudioSetup;

typedef struct TSubsSetup {
    TRect margin;
    int32_t alignment;  // keypad position 1..9
    int32_t border_style;
    int32_t border_width;
    int32_t shadow_depth;
    int32_t text_color;  // 0x00BBGGRR
    int32_t border_color;
    int32_t shadow_color;
    int32_t charset;
    const char16_t* font_name;
    int32_t font_size;
    int32_t font_scale_x;  // per cent
    int32_t font_scale_y;
    int32_t font_weight;
    bool32 italic;
    bool32 underline;
    bool32 strikeout;
    int32_t blur;
    int32_t gaussian_blur;
    bool32 pre_buffering;
    bool32 buffer;
    bool32 only_forced_subs;
    bool32 polygonize;
    bool32 flip_picture;
    bool32 flip_subtitles;
    int32_t delay;  // milliseconds
    int32_t speedmul;
    int32_t speeddiv;
    bool32 block_vsfilter;
    bool32 prefer_xySubFilter;
    int32_t horizontal;
    int32_t vertical;
    int32_t resx2;
    int32_t resx2minw;
    int32_t resx2minh;
    bool32 external_load;
    bool32 embedded_load;
    bool32 show_osd;
    bool32 media_fps;
    bool32 relativeTo;
    bool32 overrideStyles;
    bool32 FontLeftAlign;
    bool32 SubsOverlap;
} TSubsSetup;

typedef struct TPreviewParams {
    const char16_t* file_name;
    TImageFormat format;
    int32_t rows;
    int32_t cols;
    int32_t width;
    int32_t quality;
    const char16_t* version;
    int32_t build;
    const char16_t* advanced;
    const char16_t* file_name_text;
    const char16_t* file_size_text;
    const char16_t* duration_text;
    const char16_t* video_text;
    const char16_t* audio_text;
    const char16_t* advanced_text;
} TPreviewParams;

typedef struct TEQParams {
    bool32 enabled;
    int32_t gain;
    int32_t band[10];  // band_1 .. band_10
} TEQParams;

typedef struct TCodec {
    bool32 is_internal;
    bool32 is_custom;
    const char16_t* guid_str;
    const char16_t* filter_name;
    const char16_t* file_path;
} TCodec;

// ---- Events ----

// Video events, fetched with Lib_System_GetNotify (code, parameter).
#define WZR_EC_COMPLETE 1
#define WZR_EC_ERRORABORT 3  // playback of a loaded media broke off; the parameter says why (below)
#define WZR_EC_BUFFERING_DATA 17
#define WZR_EC_DISPLAY_CHANGED 22
#define WZR_EC_DVD_DOMAIN_CHANGE 257
#define WZR_EC_DVD_TITLE_CHANGE 258
#define WZR_EC_DVD_CHAPTER_START 259
#define WZR_EC_DVD_NO_FP_PGC 271
// The module's own: the last seek asked for has landed, and the position reads where it landed (a jump to
// key frames reads its target until then).
#define WZR_EC_SEEK_LANDED 0x8001

// Why playback broke off, carried by WZR_EC_ERRORABORT.
#define WZR_ABORT_READ 0          // the media could not be read or decoded further
#define WZR_ABORT_AUDIO_OUTPUT 1  // the sound output could not be started
#define WZR_ABORT_VIDEO_OUTPUT 2  // the picture output could not be started

// Disc domains carried by WZR_EC_DVD_DOMAIN_CHANGE.
#define WZR_DVD_DOMAIN_FIRSTPLAY 1
#define WZR_DVD_DOMAIN_VMGM 2
#define WZR_DVD_DOMAIN_VTSM 3
#define WZR_DVD_DOMAIN_TITLE 4
#define WZR_DVD_DOMAIN_STOP 5

// Radio events, fetched with Lib_System_GetRadioNotify (event, value, text copy).
#define WZR_RADIO_CONNECTING 0
#define WZR_RADIO_ERROR 1         // value: error code; 5 means the user stopped it
#define WZR_RADIO_BUFFERING 2     // value: per cent
#define WZR_RADIO_STREAM_KIND 3   // text: stream kind ("MP3", "AAC", "OGG", ...)
#define WZR_RADIO_TITLE 4         // text: stream title
#define WZR_RADIO_TITLE_SPLIT 5   // text: stream title while split recording is on
#define WZR_RADIO_STATION 6       // station name changed (Lib_Playback_GetStationName)
#define WZR_RADIO_STATION_INFO 7  // text: name|desc|genre|bitrate|url|audio info|content type|server|kind

// Channels passed to the notify callback.
#define WZR_CHANNEL_VIDEO 0
#define WZR_CHANNEL_RADIO 1

// Called from the module's event thread after an event was queued; it must only wake the receiver
// (for instance post an event), never call back into the module.
typedef void (*WZRNotifyCallback)(void* context, int32_t channel);

// ---- Function types of the 123 exports ----

typedef WZRResult (*TPlayback_OpenFile)(const char16_t* sFileName, const char16_t* sSubsNames,
                                        const char16_t* sSubsDirs, bool32 dvdISO);
typedef WZRResult (*TPlayback_GetState)(TPlayerState* Value);
typedef WZRResult (*TPlayback_SetState)(TPlayerState Value);
typedef WZRResult (*TPlayback_GetPosition)(int64_t* Value);
typedef WZRResult (*TPlayback_SetPosition)(int64_t Value, bool32 UseKeyFrame);
typedef WZRResult (*TPlayback_SetFrame)(int32_t dwFrame);
typedef WZRResult (*TPlayback_JumpForward)(int64_t Value, bool32 UseKeyFrame);
typedef WZRResult (*TPlayback_JumpBackward)(int64_t Value, bool32 UseKeyFrame);
typedef WZRResult (*TPlayback_PreviewSetPosition)(int64_t Value, bool32 time_Enabled, int32_t time_size,
                                                  int32_t time_TxtClr, bool32 time_TxtBold,
                                                  int32_t time_TxtBrdClr, int32_t time_BgClr,
                                                  bool32 time_BgClrUse, bool32 time_TxtBrdClrUse,
                                                  int32_t* ShowPreview, bool32 RespectShowPreview,
                                                  bool32 UseKeyFrame);
typedef WZRResult (*TPlayback_GetDuration)(int64_t* Value);
typedef WZRResult (*TPlayback_GetRate)(float* Value);
typedef WZRResult (*TPlayback_SetRate)(float Value);
typedef WZRResult (*TPlayback_FrameStep)(int32_t Value);
typedef WZRResult (*TPlayback_GetPartsCount)(TNavType kind, int32_t parentIndex, int32_t* count);
// Value: WZR_TEXT_512
typedef WZRResult (*TPlayback_GetPartName)(TNavType kind, int32_t parentIndex, int32_t index,
                                           char16_t* Value);
typedef WZRResult (*TPlayback_GetCurrentPart)(TNavType kind, int32_t* index);
typedef WZRResult (*TPlayback_GoToPart)(TNavType kind, int32_t titleIndex, int32_t chapterIndex);
typedef WZRResult (*TPlayback_PrevChapter)(void);
typedef WZRResult (*TPlayback_NextChapter)(void);
typedef WZRResult (*TPlayback_SubNext)(void);
typedef WZRResult (*TPlayback_SubPrev)(void);
typedef WZRResult (*TPlayback_GetBufferingStatus)(TBufType* kind, int32_t* percent);
// Value: WZR_TEXT_1024
typedef WZRResult (*TPlayback_PossibleNewTitle)(char16_t* Value);
typedef WZRResult (*TPlayback_PossibleNewArtist)(char16_t* Value);
typedef WZRResult (*TPlayback_GetStationName)(char16_t* Value);
typedef WZRResult (*TPlayback_RadioRecStart)(const char16_t* Path);
typedef WZRResult (*TPlayback_RadioRecStop)(void);
typedef WZRResult (*TPlayback_RadioRecGetWritingName)(char16_t* Value);  // WZR_TEXT_1024
typedef WZRResult (*TPlayback_RadioIsShoutcast)(bool32* Value);

typedef WZRResult (*TSound_GetStreamVolume)(int32_t Index, int32_t* Value);
typedef WZRResult (*TSound_SetStreamVolume)(int32_t Index, int32_t Value);
typedef WZRResult (*TSound_GetStreamBallance)(int32_t Index, int32_t* Value);
typedef WZRResult (*TSound_SetStreamBallance)(int32_t Index, int32_t Value);
typedef WZRResult (*TSound_GetStreamsCount)(int32_t* Value);
typedef WZRResult (*TSound_GetStreamIndex)(int32_t* Value);
typedef WZRResult (*TSound_GetExternalStreamIndex)(int32_t* Value);
typedef WZRResult (*TSound_GetStreamName)(int32_t Index, char16_t* Value);  // WZR_TEXT_512
typedef WZRResult (*TSound_SwitchStream)(int32_t Index);
// audio_out_device points to the module's own text, valid until the next call.
typedef WZRResult (*TSound_GetParams)(TAudioSetup* Value);
typedef WZRResult (*TSound_SetParams)(const TAudioSetup* Value);
typedef WZRResult (*TSound_LoadExternal)(const char16_t* sFileName);
typedef WZRResult (*TSound_GetEqParams)(TEQParams* Value);
typedef WZRResult (*TSound_SetEqParams)(const TEQParams* Value);
typedef WZRResult (*TSound_AdjustPitch)(int32_t Value);

typedef WZRResult (*TSubs_GetStreamsCount)(int32_t* Value);
typedef WZRResult (*TSubs_GetStreams2Count)(int32_t* Value);
typedef WZRResult (*TSubs_GetStreamIndex)(int32_t* Value);
typedef WZRResult (*TSubs_GetStream2Index)(int32_t* Value);
typedef WZRResult (*TSubs_GetExternalFileName)(char16_t* Value);   // WZR_TEXT_512
typedef WZRResult (*TSubs_GetExternalFileName2)(char16_t* Value);  // WZR_TEXT_512
// Value: WZR_TEXT_1024
typedef WZRResult (*TSubs_GetStreamName)(int32_t Index, bool32 FullName, char16_t* Value, int32_t* SubsType,
                                         bool32* IsAssSub);
typedef WZRResult (*TSubs_GetStream2Name)(int32_t Index, bool32 FullName, char16_t* Value, int32_t* SubsType,
                                          bool32* IsAssSub);
typedef WZRResult (*TSubs_SwitchStream)(int32_t Index);
typedef WZRResult (*TSubs_SwitchStream2)(int32_t Index);
typedef WZRResult (*TSubs_ShowHideStream)(bool32 Value);
typedef WZRResult (*TSubs_ShowHideStream2)(bool32 Value);
// font_name points to the module's own text, valid until the next call.
typedef WZRResult (*TSubs_GetParams)(TSubsSetup* Value);
typedef WZRResult (*TSubs_SetParams)(const TSubsSetup* Value);
typedef WZRResult (*TSubs_LoadExternal)(const char16_t* sFileName);
typedef WZRResult (*TSubs_FontIncDec)(TSubsFontSize Value);
typedef WZRResult (*TSubs_HasExternalVobSub)(bool32* Value);
typedef WZRResult (*TSubs_CopyCurrentLine)(char16_t* Value, char16_t* Value2);  // WZR_TEXT_1024 each

typedef WZRResult (*TVideo_UpdatePosition)(void);
typedef WZRResult (*TVideo_CulcDrawRect)(TRect videoRect, TRect* Value);
typedef WZRResult (*TVideo_GetParams)(TVideoSetup* Value);
typedef WZRResult (*TVideo_SetParams)(const TVideoSetup* Value);
typedef WZRResult (*TVideo_GetFormat)(TVideoFormat* Value);
typedef WZRResult (*TVideo_DisplayModeChanged)(void);
typedef WZRResult (*TVideo_SetAngle)(int32_t X, int32_t Y, int32_t Z);
typedef WZRResult (*TVideo_SaveScreenshot)(const char16_t* FileName, TImageFormat Format, bool32 TimeStamp,
                                           const char16_t* TimeStampText, int32_t Quality, bool32 WithSubs);
typedef WZRResult (*TVideo_SaveScreenshotsPack)(const char16_t* FileName, TImageFormat Format, int32_t Count,
                                                bool32 TimeStamp, const char16_t* TimeStampText,
                                                int32_t Quality, bool32 WithSubs);
typedef WZRResult (*TVideo_SaveThumbnails)(const TPreviewParams* Value);
typedef WZRResult (*TVideo_ColorControl)(int32_t dBrightness, int32_t dContrast, int32_t dHue,
                                         int32_t dSaturation);
typedef WZRResult (*TVideo_DisplayMessage)(TOSDMessagePos Pos, const char16_t* Message, int32_t Duration,
                                           int32_t FontSize, const char16_t* FontName, uint32_t TextColor,
                                           uint32_t OutlineColor, bool32 Bold, uint32_t BackColor);
typedef WZRResult (*TVideo_UpdateMessage)(void);
typedef WZRResult (*TVideo_StreamConnected)(bool32* Value);
typedef WZRResult (*TVIdeo_UpdateRendererParams)(const TVideoRendererParams* Value);
typedef WZRResult (*TVideo_UpdateActiveShaders)(const char16_t* Shaders, bool32 Enabled);
typedef WZRResult (*TVideo_ShowBuiltInCover)(bool32 Value);
typedef WZRResult (*TVideo_PreviewUpdatePosition)(void);
typedef WZRResult (*TVideo_PreviewUpdateMessage)(void);
typedef WZRResult (*TVideo_PreviewFormHide)(void);
typedef WZRResult (*TVideo_PreviewCulcDrawRect)(TRect videoRect, TRect* Value);

typedef WZRResult (*TDVD_SetMenu)(TDVDMenu Menu, bool32 Value);
typedef WZRResult (*TDVD_GetAnglesCount)(int32_t* Value, int32_t* currentAngle);
typedef WZRResult (*TDVD_GetAngleName)(int32_t Index, char16_t* Value);  // WZR_TEXT_512
typedef WZRResult (*TDVD_SetAngle)(int32_t Value);
typedef WZRResult (*TDVD_SetDefaultLangs)(const char16_t* AudioLang, const char16_t* SubsLang,
                                          const char16_t* MenuLang);
typedef WZRResult (*TDVD_IsDVDMenuActive)(int32_t* Value);
typedef WZRResult (*TDVD_MenuSelectButton)(TDVDMenuDirection Value);
typedef WZRResult (*TDVD_MenuActivateSelectedButton)(void);
typedef WZRResult (*TDVD_ReturnFromSubMenu)(void);
typedef WZRResult (*TDVD_GetDiscID)(int64_t* dvdGuid);
typedef WZRResult (*TDVD_GetCurPosition)(int32_t* Hours, int32_t* Minutes, int32_t* Seconds);
typedef WZRResult (*TDVD_SetPosition)(int32_t TitleIdx, int32_t ChapterIdx, int32_t Hours, int32_t Minutes,
                                      int32_t Seconds);

// Window handles are QWidget pointers (may be null); the module only reads them.
typedef WZRResult (*TSystem_Setup)(void* hwnd_event, void* hwnd_clip, void* hwnd_clip_preview,
                                   bool32 RegistryAvailable, bool32 UseIni);
// Both values become -1 and the result WZR_S_FALSE when no event is waiting.
typedef WZRResult (*TSystem_GetNotify)(int32_t* Value, int32_t* SubValue);
typedef WZRResult (*TSystem_CleanUp)(void);
typedef WZRResult (*TSystem_ShowDebugInfo)(bool32 Value);
typedef WZRResult (*TSystem_ShowStats)(bool32 Value);
typedef WZRResult (*TSystem_ShowBattery)(bool32 Show, int32_t Level, int32_t Transparency,
                                         TOSDMessagePos Pos);
// Value: WZR_TEXT_MEDIAINFO
typedef WZRResult (*TSystem_GetMediaInfo)(TMIStreamKind Kind, int32_t StreamIndex, const char16_t* Parameter,
                                          char16_t* Value);
typedef WZRResult (*TSystem_ExtMediaInfoOpen)(const char16_t* sFileName);
// Value: WZR_TEXT_EXTMEDIAINFO
typedef WZRResult (*TSystem_GetExtMediaInfo)(TMIStreamKind Kind, int32_t StreamIndex,
                                             const char16_t* Parameter, char16_t* Value);
typedef WZRResult (*TSystem_ExtMediaInfoClose)(void);
// There is no filter graph: Value becomes null and the result WZR_E_NOTIMPL.
typedef WZRResult (*TSystem_GetGraph)(void** Value);
typedef WZRResult (*TSystem_GetLangsCount)(int32_t* Value);
typedef WZRResult (*TSystem_GetLangName)(int32_t Index, char16_t* Value);  // WZR_TEXT_512
typedef WZRResult (*TSystem_GetFFMpegCompiler)(char16_t* Value);           // WZR_TEXT_512
typedef WZRResult (*TSystem_GetLibAVCVersion)(char16_t* Value);            // WZR_TEXT_512
typedef WZRResult (*TSystem_SendEvent)(TRendererEvents Value);

typedef WZRResult (*TFilters_GetFilters)(char16_t* Value);  // WZR_TEXT_1024, names separated by '|'
typedef WZRResult (*TFilters_GetFiltersCount)(bool32 countSkipped, int32_t* Value);
typedef WZRResult (*TFilters_GetFilterName)(int32_t Index, bool32 countSkipped, char16_t* Value);  // 512
typedef WZRResult (*TFilters_HasPropertyPage)(int32_t Index, bool32 countSkipped, bool32* Value);
typedef WZRResult (*TFilters_HasPropertyPageEx)(TGUID FilterCLSID, bool32* Value);
typedef WZRResult (*TFilters_ShowFilterProperty)(const char16_t* FilterName, void* ParentHandle,
                                                 int32_t FiltIndex, bool32 countSkipped);
typedef WZRResult (*TFilters_ShowFilterPropertyEx)(TGUID FilterCLSID, void* ParentHandle);
typedef WZRResult (*TFilters_ShowInternalFilterPropertyPage)(TGUID FilterCLSID, void* ParentHandle);
typedef WZRResult (*TFilters_MP_GetCount)(int32_t Index, int32_t* Value);
// Value points to the module's own text, valid until the next call: copy it at once.
typedef WZRResult (*TFilters_MP_GetName)(int32_t FilterIndex, int32_t StreamIndex, const char16_t** Value,
                                         int32_t* flGroup, int32_t* flState);
typedef WZRResult (*TFilters_MP_SetStream)(int32_t StreamID, int32_t FilterIndex, int32_t* Succ);

typedef WZRResult (*TDXVA_GetDescription)(int32_t* Value);

// ---- Extra exports of this module ----

// Registers (or with null clears) the callback that wakes the receiver after an event was queued.
typedef WZRResult (*TSystem_SetNotify)(WZRNotifyCallback Callback, void* Context);
// Path of "QV-Renderer.ini"; read again on the next Lib_System_Setup.
typedef WZRResult (*TSystem_SetSettingsPath)(const char16_t* Path);
// Called once on the thread that mapped the module, before the player uses it: starts the player core
// with the settings file at Path there, so that the first open finds it running. The module's other
// functions wait until it is done; once the module is in use it does nothing. Started(Context) is called
// once the other functions no longer wait (the core running, or nothing to do), before the OpenGL driver
// is loaded ahead on the same thread.
typedef WZRResult (*TSystem_WarmUp)(const char16_t* Path, void (*Started)(void* Context), void* Context);
// Like GetNotify, with the generation of the open the event belongs to.
typedef WZRResult (*TSystem_GetNotifyEx)(int32_t* Value, int32_t* SubValue, int32_t* Generation);
// Next radio event; Text (TextBytes bytes, at least 2) gets a copy of the event's text, possibly empty.
// WZR_S_FALSE with Event -1 when none is waiting.
typedef WZRResult (*TSystem_GetRadioNotify)(int32_t* Event, int32_t* Value, char16_t* Text, int32_t TextBytes,
                                            int32_t* Generation);
// Generation of the current open; it grows by one with every Lib_Playback_OpenFile.
typedef WZRResult (*TSystem_GetGeneration)(int32_t* Value);
// Creates the video surface (a QOpenGLWidget) as a child of Parent (a QWidget*); Preview true makes
// the seek-preview surface. The widget belongs to Parent; Widget receives it as QWidget*.
typedef WZRResult (*TVideo_CreateSurface)(void* Parent, bool32 Preview, void** Widget);
// Messages shown at the top of the picture keep Pixels (of the surface) below its top edge, clear of what
// the player draws there; 0 puts them back in their usual place. Negative values count as 0.
typedef WZRResult (*TVideo_SetMessageTopMargin)(int32_t Pixels);
// Value receives whether the open media is sound with an embedded picture (a cover) that the module can
// show as its built-in cover (Lib_Video_ShowBuiltInCover).
typedef WZRResult (*TVideo_HasCover)(bool32* Value);
// The part of the frame that is picture, without the black bars around it, as seen in the frames decoded
// since the media opened (a bar that once showed picture is never counted as black again). The first
// call starts watching: WZR_S_FALSE until a frame was looked at, WZR_E_FAIL without video.
typedef WZRResult (*TVideo_DetectBlackBars)(TRect* Picture);
// Shows only that part of the frame (left, top, right, bottom in frame pixels); an empty rectangle
// shows the whole frame again. Every open shows the whole frame.
typedef WZRResult (*TVideo_SetPictureCrop)(TRect Picture);
// A thumbnail sheet in two steps, so that its pictures are made away from the interface thread.
// Prepare (on the interface thread, with the media open) reads what the sheet needs and gives a job, or
// fails as Lib_Video_SaveThumbnails does; Make (on any thread, once per job, which it frees) grabs the
// pictures with a decoder of its own and writes the sheet. Progress, when given, hears after each picture
// how many are made of how many; answering WZR_FALSE stops the sheet (Make then gives WZR_S_FALSE and
// writes nothing).
typedef bool32 (*WZRThumbnailsProgress)(void* Context, int32_t Done, int32_t Total);
typedef WZRResult (*TVideo_PrepareThumbnails)(const TPreviewParams* Value, void** Job);
typedef WZRResult (*TVideo_MakeThumbnails)(void* Job, WZRThumbnailsProgress Progress, void* Context);
// Takes the picture shown now (with the subtitles or without) for the next Lib_Video_SaveScreenshot of the
// same media, which writes it instead of the picture shown then; FrameTime receives the picture's own
// time in milliseconds of the media.
typedef WZRResult (*TVideo_TakeScreenshot)(bool32 WithSubs, int64_t* FrameTime);
// Stops everything, joins the module's threads and destroys the players; call before dlclose.
typedef WZRResult (*TSystem_Shutdown)(void);
// The sound outputs the module can play to, in the order it lists them; Count receives their number.
typedef WZRResult (*TSound_GetDevicesCount)(int32_t* Count);
// The output's name (what "Sound.OutDevice" stores) and its description, each cut to the size of its
// buffer in bytes and always terminated; WZR_E_INVALIDARG for an index outside the list.
typedef WZRResult (*TSound_GetDevice)(int32_t Index, char16_t* Name, int32_t NameBytes, char16_t* Description,
                                      int32_t DescriptionBytes);
// An open waiting on another thread gives up at once.
typedef WZRResult (*TSystem_AbortOpen)(void);
// S_OK once the video output's driver is ready, S_FALSE while it loads; with Wait set, returns when ready.
typedef WZRResult (*TSystem_VideoReady)(bool32 Wait);
// How often the calling thread read the named player property from the player core itself, waiting for
// it, rather than from the values the module keeps as the core reports them; or waited for the core to
// run a command of that name.
typedef WZRResult (*TSystem_GetCoreReads)(const char16_t* Name, int64_t* Count);
// How the arrow keys seek in the next open: precisely (Precise set: to the very frame asked for) or to key
// frames. A precise seek decodes every frame from the key frame before its target, and an open told so
// starts its decoder with as many threads as such a seek wants. Taken by that open.
typedef WZRResult (*TPlayback_SetNextSeeks)(bool32 Precise);
// The next open (of anything but a disc) starts at this position in milliseconds instead of the file's
// start; -1 or 0: at its start. Taken by that open, whatever becomes of it.
typedef WZRResult (*TPlayback_SetNextStart)(int64_t StartMs);
// The next open (of anything but a disc) shows these subtitles on its two tracks, chosen as the file loads
// so that a line that began before the place the open starts at is shown there: a stream by its place
// among the subtitles the file will have (its own streams, then the subtitle files the open is given, in
// their order), or one of the values below. Taken by that open.
#define WZR_SUBS_OWN_CHOICE (-1)  // the file's own choice
#define WZR_SUBS_NONE (-2)        // no subtitle on the track
typedef WZRResult (*TPlayback_SetNextSubtitles)(int32_t Stream, int32_t Stream2);

#ifdef __cplusplus
}  // extern "C"
#endif

// ---- Export table: X(field name, export name), in lookup order ----
#define WZR_EXPORTS_PLAYBACK(X)                                               \
    X(Playback_OpenFile, "Lib_Playback_OpenFile")                             \
    X(Playback_GetState, "Lib_Playback_GetState")                             \
    X(Playback_SetState, "Lib_Playback_SetState")                             \
    X(Playback_GetPosition, "Lib_Playback_GetPosition")                       \
    X(Playback_SetPosition, "Lib_Playback_SetPosition")                       \
    X(Playback_SetFrame, "Lib_Playback_SetFrame")                             \
    X(Playback_JumpForward, "Lib_Playback_JumpForward")                       \
    X(Playback_JumpBackward, "Lib_Playback_JumpBackward")                     \
    X(Playback_PreviewSetPosition, "Lib_Playback_PreviewSetPosition")         \
    X(Playback_GetDuration, "Lib_Playback_GetDuration")                       \
    X(Playback_GetRate, "Lib_Playback_GetRate")                               \
    X(Playback_SetRate, "Lib_Playback_SetRate")                               \
    X(Playback_FrameStep, "Lib_Playback_FrameStep")                           \
    X(Playback_GetPartsCount, "Lib_Playback_GetPartsCount")                   \
    X(Playback_GetPartName, "Lib_Playback_GetPartName")                       \
    X(Playback_GetCurrentPart, "Lib_Playback_GetCurrentPart")                 \
    X(Playback_GoToPart, "Lib_Playback_GoToPart")                             \
    X(Playback_PrevChapter, "Lib_Playback_PrevChapter")                       \
    X(Playback_NextChapter, "Lib_Playback_NextChapter")                       \
    X(Playback_SubNext, "Lib_Playback_SubNext")                               \
    X(Playback_SubPrev, "Lib_Playback_SubPrev")                               \
    X(Playback_GetBufferingStatus, "Lib_Playback_GetBufferingStatus")         \
    X(Playback_PossibleNewTitle, "Lib_Playback_PossibleNewTitle")             \
    X(Playback_PossibleNewArtist, "Lib_Playback_PossibleNewArtist")           \
    X(Playback_GetStationName, "Lib_Playback_GetStationName")                 \
    X(Playback_RadioRecStart, "Lib_Playback_RadioRecStart")                   \
    X(Playback_RadioRecStop, "Lib_Playback_RadioRecStop")                     \
    X(Playback_RadioRecGetWritingName, "Lib_Playback_RadioRecGetWritingName") \
    X(Playback_RadioIsShoutcast, "Lib_Playback_RadioIsShoutcast")

#define WZR_EXPORTS_SOUND(X)                                            \
    X(Sound_GetStreamVolume, "Lib_Sound_GetStreamVolume")               \
    X(Sound_SetStreamVolume, "Lib_Sound_SetStreamVolume")               \
    X(Sound_GetStreamBallance, "Lib_Sound_GetStreamBallance")           \
    X(Sound_SetStreamBallance, "Lib_Sound_SetStreamBallance")           \
    X(Sound_GetStreamsCount, "Lib_Sound_GetStreamsCount")               \
    X(Sound_GetStreamIndex, "Lib_Sound_GetStreamIndex")                 \
    X(Sound_GetExternalStreamIndex, "Lib_Sound_GetExternalStreamIndex") \
    X(Sound_GetStreamName, "Lib_Sound_GetStreamName")                   \
    X(Sound_SwitchStream, "Lib_Sound_SwitchStream")                     \
    X(Sound_GetParams, "Lib_Sound_GetParams")                           \
    X(Sound_SetParams, "Lib_Sound_SetParams")                           \
    X(Sound_LoadExternal, "Lib_Sound_LoadExternal")                     \
    X(Sound_GetEqParams, "Lib_Sound_GetEqParams")                       \
    X(Sound_SetEqParams, "Lib_Sound_SetEqParams")                       \
    X(Sound_AdjustPitch, "Lib_Sound_AdjustPitch")

#define WZR_EXPORTS_SUBS(X)                                       \
    X(Subs_GetStreamsCount, "Lib_Subs_GetStreamsCount")           \
    X(Subs_GetStreams2Count, "Lib_Subs_GetStreams2Count")         \
    X(Subs_GetStreamIndex, "Lib_Subs_GetStreamIndex")             \
    X(Subs_GetStream2Index, "Lib_Subs_GetStream2Index")           \
    X(Subs_GetExternalFileName, "Lib_Subs_GetExternalFileName")   \
    X(Subs_GetExternalFileName2, "Lib_Subs_GetExternalFileName2") \
    X(Subs_GetStreamName, "Lib_Subs_GetStreamName")               \
    X(Subs_GetStream2Name, "Lib_Subs_GetStream2Name")             \
    X(Subs_SwitchStream, "Lib_Subs_SwitchStream")                 \
    X(Subs_SwitchStream2, "Lib_Subs_SwitchStream2")               \
    X(Subs_ShowHideStream, "Lib_Subs_ShowHideStream")             \
    X(Subs_ShowHideStream2, "Lib_Subs_ShowHideStream2")           \
    X(Subs_GetParams, "Lib_Subs_GetParams")                       \
    X(Subs_SetParams, "Lib_Subs_SetParams")                       \
    X(Subs_LoadExternal, "Lib_Subs_LoadExternal")                 \
    X(Subs_FontIncDec, "Lib_Subs_FontIncDec")                     \
    X(Subs_HasExternalVobSub, "Lib_Subs_HasExternalVobSub")       \
    X(Subs_CopyCurrentLine, "Lib_Subs_CopyCurrentLine")

#define WZR_EXPORTS_VIDEO(X)                                          \
    X(Video_UpdatePosition, "Lib_Video_UpdatePosition")               \
    X(Video_CulcDrawRect, "Lib_Video_CulcDrawRect")                   \
    X(Video_GetParams, "Lib_Video_GetParams")                         \
    X(Video_SetParams, "Lib_Video_SetParams")                         \
    X(Video_GetFormat, "Lib_Video_GetFormat")                         \
    X(Video_DisplayModeChanged, "Lib_Video_DisplayModeChanged")       \
    X(Video_SetAngle, "Lib_Video_SetAngle")                           \
    X(Video_SaveScreenshot, "Lib_Video_SaveScreenshot")               \
    X(Video_SaveScreenshotsPack, "Lib_Video_SaveScreenshotsPack")     \
    X(Video_SaveThumbnails, "Lib_Video_SaveThumbnails")               \
    X(Video_ColorControl, "Lib_Video_ColorControl")                   \
    X(Video_DisplayMessage, "Lib_Video_DisplayMessage")               \
    X(Video_UpdateMessage, "Lib_Video_UpdateMessage")                 \
    X(Video_StreamConnected, "Lib_Video_StreamConnected")             \
    X(VIdeo_UpdateRendererParams, "Lib_Video_UpdateRendererParams")   \
    X(Video_UpdateActiveShaders, "Lib_Video_UpdateActiveShaders")     \
    X(Video_ShowBuiltInCover, "Lib_Video_ShowBuiltInCover")           \
    X(Video_PreviewUpdatePosition, "Lib_Video_PreviewUpdatePosition") \
    X(Video_PreviewUpdateMessage, "Lib_Video_PreviewUpdateMessage")   \
    X(Video_PreviewFormHide, "Lib_Video_PreviewFormHide")             \
    X(Video_PreviewCulcDrawRect, "Lib_Video_PreviewCulcDrawRect")

#define WZR_EXPORTS_DVD(X)                                              \
    X(DVD_SetMenu, "Lib_DVD_SetMenu")                                   \
    X(DVD_GetAnglesCount, "Lib_DVD_GetAnglesCount")                     \
    X(DVD_GetAngleName, "Lib_DVD_GetAngleName")                         \
    X(DVD_SetAngle, "Lib_DVD_SetAngle")                                 \
    X(DVD_SetDefaultLangs, "Lib_DVD_SetDefaultLangs")                   \
    X(DVD_IsDVDMenuActive, "Lib_DVD_IsDVDMenuActive")                   \
    X(DVD_MenuSelectButton, "Lib_DVD_SelectButton")                     \
    X(DVD_MenuActivateSelectedButton, "Lib_DVD_ActivateSelectedButton") \
    X(DVD_ReturnFromSubMenu, "Lib_DVD_ReturnFromSubMenu")               \
    X(DVD_GetDiscID, "Lib_DVD_GetDiscGUID")                             \
    X(DVD_GetCurPosition, "Lib_DVD_GetCurPosition")                     \
    X(DVD_SetPosition, "Lib_DVD_SetPosition")

#define WZR_EXPORTS_SYSTEM(X)                                   \
    X(System_Setup, "Lib_System_Setup")                         \
    X(System_GetNotify, "Lib_System_GetNotify")                 \
    X(System_CleanUp, "Lib_System_CleanUp")                     \
    X(System_ShowDebugInfo, "Lib_System_ShowDebugInfo")         \
    X(System_ShowStats, "Lib_System_ShowStats")                 \
    X(System_ShowBattery, "Lib_System_ShowBattery")             \
    X(System_GetMediaInfo, "Lib_System_GetMediaInfo")           \
    X(System_ExtMediaInfoOpen, "Lib_System_ExtMediaInfoOpen")   \
    X(System_GetExtMediaInfo, "Lib_System_GetExtMediaInfo")     \
    X(System_ExtMediaInfoClose, "Lib_System_ExtMediaInfoClose") \
    X(System_GetGraph, "Lib_System_GetGraph")                   \
    X(System_GetLangsCount, "Lib_System_GetLangsCount")         \
    X(System_GetLangName, "Lib_System_GetLangName")             \
    X(System_GetFFMpegCompiler, "Lib_System_GetFFMpegCompiler") \
    X(System_GetLibAVCVersion, "Lib_System_GetLibAVCVersion")   \
    X(System_SendEvent, "Lib_System_SendEvent")

#define WZR_EXPORTS_FILTERS(X)                                                              \
    X(Filters_GetFilters, "Lib_Filters_GetFilters")                                         \
    X(Filters_GetFiltersCount, "Lib_Filters_GetFiltersCount")                               \
    X(Filters_GetFilterName, "Lib_Filters_GetFilterName")                                   \
    X(Filters_HasPropertyPage, "Lib_Filters_HasPropertyPage")                               \
    X(Filters_HasPropertyPageEx, "Lib_Filters_HasPropertyPageEx")                           \
    X(Filters_ShowFilterProperty, "Lib_Filters_ShowFilterProperty")                         \
    X(Filters_ShowFilterPropertyEx, "Lib_Filters_ShowFilterPropertyEx")                     \
    X(Filters_ShowInternalFilterPropertyPage, "Lib_Filters_ShowInternalFilterPropertyPage") \
    X(Filters_MP_GetCount, "Lib_Filters_MultiProps_GetCount")                               \
    X(Filters_MP_GetName, "Lib_Filters_MultiProps_GetName")                                 \
    X(Filters_MP_SetStream, "Lib_Filters_MultiProps_SetStream")

#define WZR_EXPORTS_DXVA(X) X(DXVA_GetDescription, "Lib_DXVA_GetDescription")

// All 123 functions of the renderer, in the order the player looks them up.
#define WZR_EXPORTS(X)      \
    WZR_EXPORTS_PLAYBACK(X) \
    WZR_EXPORTS_SOUND(X)    \
    WZR_EXPORTS_SUBS(X)     \
    WZR_EXPORTS_VIDEO(X)    \
    WZR_EXPORTS_DVD(X)      \
    WZR_EXPORTS_SYSTEM(X)   \
    WZR_EXPORTS_FILTERS(X)  \
    WZR_EXPORTS_DXVA(X)

// The module's own additions.
#define WZR_EXTRA_EXPORTS(X)                                      \
    X(System_SetNotify, "Lib_System_SetNotify")                   \
    X(System_SetSettingsPath, "Lib_System_SetSettingsPath")       \
    X(System_GetNotifyEx, "Lib_System_GetNotifyEx")               \
    X(System_GetRadioNotify, "Lib_System_GetRadioNotify")         \
    X(System_GetGeneration, "Lib_System_GetGeneration")           \
    X(Video_CreateSurface, "Lib_Video_CreateSurface")             \
    X(Video_SetMessageTopMargin, "Lib_Video_SetMessageTopMargin") \
    X(Video_HasCover, "Lib_Video_HasCover")                       \
    X(Video_DetectBlackBars, "Lib_Video_DetectBlackBars")         \
    X(Video_SetPictureCrop, "Lib_Video_SetPictureCrop")           \
    X(Video_PrepareThumbnails, "Lib_Video_PrepareThumbnails")     \
    X(Video_MakeThumbnails, "Lib_Video_MakeThumbnails")           \
    X(Video_TakeScreenshot, "Lib_Video_TakeScreenshot")           \
    X(System_Shutdown, "Lib_System_Shutdown")                     \
    X(Playback_SetNextSeeks, "Lib_Playback_SetNextSeeks")         \
    X(Sound_GetDevicesCount, "Lib_Sound_GetDevicesCount")         \
    X(Sound_GetDevice, "Lib_Sound_GetDevice")                     \
    X(System_AbortOpen, "Lib_System_AbortOpen")                   \
    X(System_VideoReady, "Lib_System_VideoReady")                 \
    X(System_GetCoreReads, "Lib_System_GetCoreReads")             \
    X(Playback_SetNextStart, "Lib_Playback_SetNextStart")         \
    X(Playback_SetNextSubtitles, "Lib_Playback_SetNextSubtitles")

#define WZR_EXPORT_COUNT 123

// ---- Layout checks (64-bit) ----
#ifdef __cplusplus
#include <cstddef>
#define WZR_STATIC_ASSERT static_assert
#else
#include <stddef.h>
#define WZR_STATIC_ASSERT _Static_assert
#endif

WZR_STATIC_ASSERT(sizeof(void*) == 8, "the renderer records are laid out for 64-bit");
WZR_STATIC_ASSERT(sizeof(TPlayerState) == 4 && sizeof(TNavType) == 4 && sizeof(TOSDMessagePos) == 4,
                  "enumerations are 32-bit");
WZR_STATIC_ASSERT(sizeof(char16_t) == 2, "UTF-16 text");
WZR_STATIC_ASSERT(sizeof(TRect) == 16, "TRect");
WZR_STATIC_ASSERT(sizeof(TGUID) == 16, "TGUID");
WZR_STATIC_ASSERT(sizeof(TVideoFormat) == 16 && offsetof(TVideoFormat, ar) == 8, "TVideoFormat");
WZR_STATIC_ASSERT(sizeof(TVideoSetup) == 24 && offsetof(TVideoSetup, y_pan) == 20, "TVideoSetup");
WZR_STATIC_ASSERT(sizeof(TVideoRendererParams) == 36, "TVideoRendererParams");
WZR_STATIC_ASSERT(sizeof(TAudioSetup) == 40 && offsetof(TAudioSetup, boost) == 28 &&
                      offsetof(TAudioSetup, audio_out_device) == 32,
                  "TAudioSetup");
WZR_STATIC_ASSERT(sizeof(TSubsSetup) == 192 && offsetof(TSubsSetup, charset) == 44 &&
                      offsetof(TSubsSetup, font_name) == 48 && offsetof(TSubsSetup, font_size) == 56 &&
                      offsetof(TSubsSetup, delay) == 116 && offsetof(TSubsSetup, SubsOverlap) == 184,
                  "TSubsSetup");
WZR_STATIC_ASSERT(sizeof(TPreviewParams) == 104 && offsetof(TPreviewParams, format) == 8 &&
                      offsetof(TPreviewParams, version) == 32 && offsetof(TPreviewParams, build) == 40 &&
                      offsetof(TPreviewParams, advanced) == 48 &&
                      offsetof(TPreviewParams, advanced_text) == 96,
                  "TPreviewParams");
WZR_STATIC_ASSERT(sizeof(TEQParams) == 48, "TEQParams");
WZR_STATIC_ASSERT(sizeof(TCodec) == 32, "TCodec");
