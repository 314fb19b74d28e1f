// Command codes: every user action is named by one of these integers.
// Codes are grouped in ten categories of fifty; within category c only the first
// QVC_CAT_SIZE[c-1] codes can carry a key binding.
#pragma once

#include <array>
#include <cstdint>

namespace qv {

constexpr int QVC_VERSION = 0;
// IsAssignableCode accepts code / 50 from 1 up to this count, and each category needs its own
// entry in QVC_CAT_SIZE.
constexpr int QVC_CAT_NUMBER = 10;
// Entry c - 1 belongs to category c. The ten sizes add up to 180, the length of the array
// AssignableCodes returns, so a changed size must be matched there. No size may exceed 50, or the
// codes would run into the next category. For 204: 204 / 50 is category 4, whose size is 13, and
// 204 % 50 is 4, so it can carry a key.
constexpr std::array<int, QVC_CAT_NUMBER> QVC_CAT_SIZE = {18, 9, 19, 13, 27, 48, 12, 12, 13, 9};

// Category 1: file
constexpr int QVC_FILE_OPEN = 50;
constexpr int QVC_FILE_OPEN_URL = 51;
// FileArm passes this one to PlayDVDDisc as 0; the run 56 to 58 is numbered 1 to 3.
constexpr int QVC_FILE_PLAY_DVD_DISC = 52;
constexpr int QVC_FILE_OPEN_DVD_FOLDER_NO_MENU = 53;
constexpr int QVC_FILE_OPEN_DVD_FOLDER = 54;
constexpr int QVC_FILE_OPEN_TV = 55;
// This code and the next two must stay consecutive: FileArm subtracts 56 and adds 1, so 57 becomes
// 2.
constexpr int QVC_FILE_PLAY_CDDVD = 56;
constexpr int QVC_FILE_PLAY_BD_DISC = 57;
constexpr int QVC_FILE_PLAY_AUD_DISC = 58;
// Named for the application but placed in the file range, so ExecuteQVCommand sends it to FileArm,
// which delegates it.
constexpr int QVC_APPLICATION_HISTORY = 59;
constexpr int QVC_FILE_INFO = 60;
constexpr int QVC_FILE_OSD_INFO = 61;
// Also the fallback of QVC_FILE_INFO when the playlist is visible, the player is not ready or no
// file is loaded.
constexpr int QVC_FILE_INFO_PLAYLIST = 62;
constexpr int QVC_FILE_OPEN_RADIOVIEWER = 63;
constexpr int QVC_FILE_RADIO_ON_OFF = 64;
constexpr int QVC_FILE_RADIO_RECSTART = 65;
constexpr int QVC_FILE_RADIO_RECSTOP = 66;
// Does not record by itself: FileArm posts RECSTART or RECSTOP, picked by the state of the record
// button.
constexpr int QVC_FILE_RADIO_REC_START_STOP = 67;

// Category 2: playback
constexpr int QVC_PLAYBACK_PLAY = 100;
constexpr int QVC_PLAYBACK_STOP = 101;  // pauses
// Pauses or resumes depending on the current state, whereas 101 never resumes and 103 stops
// playback.
constexpr int QVC_PLAYBACK_STOP_PLAY = 102;
constexpr int QVC_PLAYBACK_REAL_STOP = 103;
constexpr int QVC_PLAYBACK_SPEED_PLAY = 104;
constexpr int QVC_PLAYBACK_FILTERS = 105;
constexpr int QVC_PLAYBACK_SPEED_PLAY_UP = 106;
constexpr int QVC_PLAYBACK_SPEED_PLAY_DN = 107;
constexpr int QVC_PLAYBACK_TIME_REVERSE = 108;
// The tenth code of a category of size 9: 109 % 50 is 9, so it cannot carry a key, and
// ExecuteQVCommand ends the playback range at 108.
constexpr int QVC_PLAYBACK_DISK = 109;

// Category 3: seek
constexpr int QVC_SEEK_FRAME_STEP = 150;
constexpr int QVC_SEEK_FRAME_BACK = 151;
constexpr int QVC_SEEK_FORWARD = 152;
constexpr int QVC_SEEK_BACKWARD = 153;
constexpr int QVC_SEEK_JUMP_FORWARD = 154;
constexpr int QVC_SEEK_JUMP_BACKWARD = 155;
constexpr int QVC_SEEK_SUBTITLE_NEXT = 156;
constexpr int QVC_SEEK_SUBTITLE_PREV = 157;
constexpr int QVC_SEEK_REWIND = 158;
constexpr int QVC_SEEK_SET_BOOKMARK = 159;
constexpr int QVC_SEEK_LAST_POS = 160;
constexpr int QVC_SEEK_A_B = 161;
// This and the three codes after it write var_X1, var_X2 or both, and act only with a file loaded.
constexpr int QVC_SEEK_SET_O = 162;
constexpr int QVC_SEEK_SET_E = 163;
constexpr int QVC_SEEK_SET_OE = 164;
constexpr int QVC_SEEK_SET_EO = 165;
constexpr int QVC_SEEK_SHOW_OE_PROPS = 166;
constexpr int QVC_SEEK_INVERSION = 167;
constexpr int QVC_SEEK_ENABLE_OE = 168;

// Category 4: window
constexpr int QVC_WINDOW_CONTROL_PANEL = 200;
constexpr int QVC_WINDOW_STAY_ON_TOP = 201;
constexpr int QVC_WINDOW_MINIMIZE = 202;
constexpr int QVC_WINDOW_MAXIMIZE = 203;
constexpr int QVC_WINDOW_FULLSCREEN = 204;
constexpr int QVC_WINDOW_ORIGINAL = 205;
constexpr int QVC_WINDOW_PLAYLIST = 206;
constexpr int QVC_WINDOW_EX_PLAYLIST = 207;
constexpr int QVC_WINDOW_ADVDIR = 208;
constexpr int QVC_WINDOW_PLAYLIST_SIZE = 209;
constexpr int QVC_WINDOW_ADVDIR_DIR_SIZE = 210;
constexpr int QVC_WINDOW_GET_USER_SIZE = 211;
constexpr int QVC_WINDOW_SET_USER_SIZE = 212;
// The dispatcher's range goes up to 213, so this runs like the rest of the category, but the size
// of 13 ends at 212 and no key can be bound to it.
constexpr int QVC_WINDOW_HIDE_FROM_BOSS = 213;

// Category 5: playlist
constexpr int QVC_PLAYLIST_SHOW_HIDE_SEARCH = 250;
constexpr int QVC_PLAYLIST_ADVDIR_FAVORITE = 251;
constexpr int QVC_PLAYLIST_ADVDIR_GO_MYPATH = 252;
constexpr int QVC_PLAYLIST_PLAY = 253;
constexpr int QVC_PLAYLIST_NEXT = 254;
constexpr int QVC_PLAYLIST_PREV = 255;
constexpr int QVC_PLAYLIST_ADD_FILES = 256;
constexpr int QVC_PLAYLIST_ADD_FOLDER = 257;
// In the folder view this turns into QVC_PLAYLIST_DELETE_FILE, so it then concerns a file and not
// just a list entry.
constexpr int QVC_PLAYLIST_DELETE = 258;
constexpr int QVC_PLAYLIST_DELETE_FILE = 259;
constexpr int QVC_PLAYLIST_CLEAR = 260;
constexpr int QVC_PLAYLIST_SAVE = 261;
constexpr int QVC_PLAYLIST_REPORT = 262;
constexpr int QVC_PLAYLIST_MOVE_UP = 263;
constexpr int QVC_PLAYLIST_MOVE_DOWN = 264;
constexpr int QVC_PLAYLIST_SORT = 265;
constexpr int QVC_PLAYLIST_VISUALSHUFFLE = 266;
constexpr int QVC_PLAYLIST_SHUFFLE = 267;
constexpr int QVC_PLAYLIST_REPEAT = 268;
constexpr int QVC_PLAYLIST_REPEAT_FILE = 269;
constexpr int QVC_PLAYLIST_BOOKMARKS = 270;
constexpr int QVC_PLAYLIST_JUMP = 271;
constexpr int QVC_PLAYLIST_SEARCH_FILE = 272;
constexpr int QVC_PLAYLIST_RENAME_FILE = 273;
constexpr int QVC_PLAYLIST_MANAGER = 274;
constexpr int QVC_PLAYLIST_SKIP_FILE = 275;
constexpr int QVC_PLAYLIST_SELECT_ALL = 276;

// Category 6: video
constexpr int QVC_VIDEO_PROPERTIES = 300;
constexpr int QVC_VIDEO_SCREENSHOT = 301;
constexpr int QVC_VIDEO_SCREENSHOT_CB = 302;
constexpr int QVC_VIDEO_SAVE_THUMBNAILS = 303;
constexpr int QVC_VIDEO_SAVE_SCREENS_PACK = 304;
constexpr int QVC_VIDEO_OPEN_SCR_FOLDER = 305;
constexpr int QVC_VIDEO_SCALE_50 = 306;
constexpr int QVC_VIDEO_SCALE_100 = 307;
constexpr int QVC_VIDEO_SCALE_150 = 308;
constexpr int QVC_VIDEO_SCALE_200 = 309;
// IsCMDActive tells the ratio commands apart by the pair of numbers VideoRatio returns, so a new
// ratio needs its own test there.
constexpr int QVC_VIDEO_RATIO_ASIS = 310;
constexpr int QVC_VIDEO_RATIO_16_9 = 311;
constexpr int QVC_VIDEO_RATIO_4_3 = 312;
constexpr int QVC_VIDEO_RATIO_WIDTH = 313;
constexpr int QVC_VIDEO_RATIO_HEIGHT = 314;
constexpr int QVC_VIDEO_RATIO_CUSTOM = 315;
constexpr int QVC_VIDEO_RATIO_CUSTOM_SET = 316;
constexpr int QVC_VIDEO_RATIO_FREE = 317;
constexpr int QVC_VIDEO_RATIO_PIXEL = 318;
constexpr int QVC_VIDEO_ZOOM_IN = 319;
constexpr int QVC_VIDEO_ZOOM_OUT = 320;
constexpr int QVC_VIDEO_BRIGHTNESS_INC = 321;
constexpr int QVC_VIDEO_BRIGHTNESS_DEC = 322;
constexpr int QVC_VIDEO_CONTRAST_INC = 323;
constexpr int QVC_VIDEO_CONTRAST_DEC = 324;
constexpr int QVC_VIDEO_SATURATION_INC = 325;
constexpr int QVC_VIDEO_SATURATION_DEC = 326;
constexpr int QVC_VIDEO_COLOR_RESET = 327;
constexpr int QVC_VIDEO_SETS_RESTORE = 328;
constexpr int QVC_VIDEO_RATIO_SWITCH = 329;
constexpr int QVC_VIDEO_DEBUG_OSD = 330;
constexpr int QVC_VIDEO_OSD_INFO_CB = 331;
// Lies inside the video range and can carry a key, yet ExecuteQVCommand leaves it out of that
// range.
constexpr int QVC_VIDEO_SUBS_DEBUG_OSD = 332;
constexpr int QVC_VIDEO_SHOW_STATS = 333;
constexpr int QVC_VIDEO_USE_VSYNC = 334;
constexpr int QVC_VIDEO_USE_ACCURVSYNC = 335;
constexpr int QVC_VIDEO_USE_ALTERVSYNC = 336;
constexpr int QVC_VIDEO_FLUSHGPU_BEF_VS = 337;
constexpr int QVC_VIDEO_FLUSHGPU_AFT_PR = 338;
constexpr int QVC_VIDEO_FLUSHGPU_WAIT = 339;
constexpr int QVC_VIDEO_USE_FRAME_TC = 340;
constexpr int QVC_VIDEO_DIS_AERO = 341;
constexpr int QVC_VIDEO_USE_16_235_OR = 342;
constexpr int QVC_VIDEO_PAN_SCAN_LEFT = 343;
constexpr int QVC_VIDEO_PAN_SCAN_RIGHT = 344;
constexpr int QVC_VIDEO_PAN_SCAN_UP = 345;
constexpr int QVC_VIDEO_PAN_SCAN_DOWN = 346;
// The 48th code of the category: only 348 and 349 remain free before the subtitle codes begin at
// 350.
constexpr int QVC_VIDEO_ROTATE_Z = 347;

// Category 7: subtitles
constexpr int QVC_SUBTITLES_LOAD = 350;
constexpr int QVC_SUBTITLES_LOAD_TV = 351;
constexpr int QVC_SUBTITLES_SHOW = 352;
constexpr int QVC_SUBTITLES_SWITCH = 353;
constexpr int QVC_SUBTITLES_SHOW2 = 354;
constexpr int QVC_SUBTITLES_SWITCH2 = 355;
constexpr int QVC_SUBTITLES_PROPERTIES = 356;
constexpr int QVC_SUBTITLES_TS_INC = 357;
constexpr int QVC_SUBTITLES_TS_DEC = 358;
constexpr int QVC_SUBTITLES_FONT_INC = 359;
constexpr int QVC_SUBTITLES_FONT_DEC = 360;
constexpr int QVC_SUBTITLES_COPY_CB = 361;

// Category 8: sound
constexpr int QVC_SOUND_ADD = 400;
constexpr int QVC_SOUND_SWITCH_STREAM = 401;
constexpr int QVC_SOUND_PROPERTIES = 402;
constexpr int QVC_SOUND_VOLUME_INC = 403;
constexpr int QVC_SOUND_VOLUME_DEC = 404;
constexpr int QVC_SOUND_MUTE = 405;
constexpr int QVC_SOUND_TS_MINUS = 406;
constexpr int QVC_SOUND_TS_PLUS = 407;
constexpr int QVC_SOUND_PITCH_INC = 408;
constexpr int QVC_SOUND_PITCH_DEC = 409;
constexpr int QVC_SOUND_PITCH_DEF_ONE = 410;
constexpr int QVC_SOUND_PITCH_DEF_ALL = 411;

// Category 9: application
constexpr int QVC_APPLICATION_PREFERENCES = 450;
constexpr int QVC_APPLICATION_HELP = 451;
constexpr int QVC_APPLICATION_ABOUT = 452;
constexpr int QVC_APPLICATION_EXIT = 453;
constexpr int QVC_APPLICATION_MONITOR_OFF = 454;
constexpr int QVC_APPLICATION_POWER_OFF = 455;
// Bound to 458 by one rule: turning either of them on turns the other off.
constexpr int QVC_APPLICATION_POW_ONPLDONE = 456;
constexpr int QVC_APPLICATION_HIBERNATE = 457;
constexpr int QVC_APPLICATION_HIB_ONPLDONE = 458;
constexpr int QVC_APPLICATION_MEDIAHISTORY_CLEAR = 459;
constexpr int QVC_APPLICATION_CLEAR_MEDIA_SETTINGS = 460;
constexpr int QVC_APPLICATION_SCHEDULER = 461;
constexpr int QVC_APPLICATION_SLEEP = 462;
// This code and the next lie past the category's size of 13, which ends at 462. They cannot carry
// a key, but ApplicationArm still receives and delegates them.
constexpr int QVC_APPLICATION_NEW_VERSION_NOTIFY = 463;
constexpr int QVC_APPLICATION_NO_NEW_VERSION_NOTIFY = 464;

// Category 10: disc navigation
constexpr int QVC_NAVIGATION_TITLE = 500;
constexpr int QVC_NAVIGATION_ROOT = 501;
constexpr int QVC_NAVIGATION_SUBS = 502;
constexpr int QVC_NAVIGATION_AUDIO = 503;
constexpr int QVC_NAVIGATION_ANGLE = 504;
constexpr int QVC_NAVIGATION_SCENES = 505;
constexpr int QVC_NAVIGATION_PREV = 506;
constexpr int QVC_NAVIGATION_NEXT = 507;

// Codes outside the categories
constexpr int QVC_CD_PLAYDISC_A = 854;
// Drive letters follow the alphabet: D is 854 + 3 and Z is 854 + 25. ExecuteQVCommand plays discs
// from this code on; A to C match none of its ranges.
constexpr int QVC_CD_PLAYDISC_D = 857;
constexpr int QVC_CD_PLAYDISC_Z = 879;
constexpr int QVC_SYSTEM_CPU = 1000;
constexpr int QVC_SYSTEM_CRC = 1001;
// 1800 / 50 is 36, beyond the ten categories, so this can be sent but not bound to a key. The
// dispatcher tests for its exact value.
constexpr int QVC_UPDATE_VIDEO = 1800;
constexpr int QVC_SET_INTEROP = 2000;
constexpr int QVC_INTEROP_LISTEN_ME = 2001;
// Sent to ApplicationArm by its exact value, although it lies outside the range 450 to 464.
constexpr int QVC_REQUIRE_RELOAD_APP = 2002;
constexpr int QVC5_SYSTEM_SET_FOCUS = 100166;

// True for the 180 codes that can carry a key binding.
bool IsAssignableCode(int code);
// All assignable codes in ascending order.
std::array<int, 180> AssignableCodes();

}  // namespace qv
