/*
 * Checks how mounts and disc tracks are read. The first tests feed fixed text, lists and control
 * values to the parsing functions, so they need no drive. The last one asks the real device layer
 * about paths that are no disc, where a failed read must come back as an empty answer.
 */
#include <gtest/gtest.h>

#include "platform/OpticalDrives.h"

TEST(OpticalDrives, ParseMountsDecodesEscapes) {
    const QByteArray text =
        "/dev/sda1 / ext4 rw 0 0\n"
        "/dev/sr0 /media/user/MY\\040DISC udf ro 0 0\n"
        "garbage\n";
    // The mount table writes a space as octal 040 (32), so \040 becomes a blank. The line without
    // fields is skipped, leaving two entries.
    const QList<MountEntry> mounts = ParseMounts(text);
    ASSERT_EQ(mounts.size(), 2);
    EXPECT_EQ(mounts[1].Device, "/dev/sr0");
    EXPECT_EQ(mounts[1].MountPoint, "/media/user/MY DISC");
    EXPECT_EQ(mounts[1].FsType, "udf");
}

TEST(OpticalDrives, MountOfPicksTheLongestMountPoint) {
    const QList<MountEntry> mounts = {{"/dev/sda1", "/", "ext4"},
                                      {"/dev/sr0", "/media/cd", "iso9660"},
                                      {"/dev/sdb1", "/media/cdx", "vfat"}};
    // /media/cd is also the beginning of the text /media/cdx, so mount points must match by whole
    // path parts.
    EXPECT_EQ(MountOf(mounts, "/media/cd/VIDEO_TS")->Device, "/dev/sr0");
    EXPECT_EQ(MountOf(mounts, "/media/cdx")->Device, "/dev/sdb1");
    EXPECT_EQ(MountOf(mounts, "/home/x")->Device, "/dev/sda1");
}

TEST(OpticalDrives, DataTrackBitMarksNonAudioTracks) {
    // Bit 0x04 marks data, so 0x04 and 0x06 are not audio. Numbers count up from the first
    // argument: index 2 is track 3.
    const QList<TocTrack> tracks = TracksFromControl(1, {0x00, 0x02, 0x04, 0x06, 0x00});
    ASSERT_EQ(tracks.size(), 5);
    EXPECT_EQ(tracks[2].Number, 3);
    EXPECT_FALSE(tracks[2].IsAudio);
    EXPECT_FALSE(tracks[3].IsAudio);
    EXPECT_TRUE(tracks[0].IsAudio);
    EXPECT_TRUE(tracks[1].IsAudio);  // pre-emphasis bit only
}

TEST(OpticalDrives, UnreadableDevicesGiveNoTableOfContents) {
    LinuxDiscDevices devices;
    EXPECT_FALSE(devices.ReadToc("/dev/null").has_value());  // not a CD drive: the ioctl fails
    EXPECT_FALSE(devices.ReadToc("/no/such/device").has_value());
    EXPECT_FALSE(devices.IsRemovable("/no/such/device"));
    EXPECT_FALSE(devices.Mounts().isEmpty());  // /proc/mounts always lists the root
}
