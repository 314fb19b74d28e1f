/*
 * Reads the title table of a disc into a plain list, through libdvdread for DVDs and libbluray for
 * Blu-rays, and closes the disc again before returning. A DVD's titles come from its manager file,
 * with each length looked up in the file of the title set that holds it. Blu-ray playlists are
 * collected in libbluray's order and then sorted by number. Without the matching library, or when
 * the disc does not open, the list stays empty.
 */
#include "renderer/DiscTitles.h"

#include <algorithm>

#ifdef QV_HAVE_DVDREAD
#include <dvdread/dvd_reader.h>
#include <dvdread/ifo_read.h>
#endif
#ifdef QV_HAVE_BLURAY
#include <libbluray/bluray.h>
#endif

namespace {

#ifdef QV_HAVE_DVDREAD
// Each half byte is one decimal digit: 0x59 gives 5 * 10 + 9 = 59.
int fromBcd(uint8_t value) {
    return (value >> 4) * 10 + (value & 0x0F);
}

// Length of the program chain that starts a title, from its title set's information file.
qint64 titleLengthMs(ifo_handle_t* titleSet, int titleInSet) {
    if (!titleSet || !titleSet->vts_ptt_srpt || !titleSet->vts_pgcit || titleInSet < 1 ||
        titleInSet > titleSet->vts_ptt_srpt->nr_of_srpts)
        return 0;
    // Titles and program chains are numbered from 1 on the disc while the arrays start at 0, hence
    // the range checks from 1 and the - 1 on each access.
    const ttu_t& title = titleSet->vts_ptt_srpt->title[titleInSet - 1];
    if (title.nr_of_ptts < 1)
        return 0;
    const int pgcn = title.ptt[0].pgcn;
    if (pgcn < 1 || pgcn > titleSet->vts_pgcit->nr_of_pgci_srp)
        return 0;
    const pgc_t* pgc = titleSet->vts_pgcit->pgci_srp[pgcn - 1].pgc;
    if (!pgc)
        return 0;
    const dvd_time_t& t = pgc->playback_time;
    // The top two bits of frame_u hold the frame rate and the lower six the frame count in BCD.
    // For 0xD2 the rate is 30 and the count 12, which adds 12 * 1000 / 30 = 400 ms.
    const int fps = (t.frame_u & 0xC0) == 0xC0 ? 30 : 25;
    const int frames = fromBcd(t.frame_u & 0x3F);
    return (qint64(fromBcd(t.hour)) * 3600 + fromBcd(t.minute) * 60 + fromBcd(t.second)) * 1000 +
           frames * 1000 / fps;
}
#endif

}  // namespace

DiscTitles DiscTitles::read(const QString& device) {
    DiscTitles table;
#ifdef QV_HAVE_DVDREAD
    dvd_reader_t* dvd = DVDOpen(device.toLocal8Bit().constData());
    if (!dvd)
        return table;
    // Title set 0 is the disc's video manager, whose table lists the titles of all the title sets.
    if (ifo_handle_t* manager = ifoOpen(dvd, 0)) {
        if (manager->tt_srpt) {
            for (int i = 0; i < manager->tt_srpt->nr_of_srpts; ++i) {
                const title_info_t& info = manager->tt_srpt->title[i];
                Title title;
                title.chapters = info.nr_of_ptts;
                title.angles = std::max<int>(1, info.nr_of_angles);
                // A title set that does not open only leaves the length at 0. The title is still
                // appended, so that list positions keep matching the disc's title order.
                if (ifo_handle_t* titleSet = ifoOpen(dvd, info.title_set_nr)) {
                    title.durationMs = titleLengthMs(titleSet, info.vts_ttn);
                    ifoClose(titleSet);
                }
                table.titles.append(title);
            }
        }
        ifoClose(manager);
    }
    DVDClose(dvd);
#else
    (void)device;
#endif
    return table;
}

DiscTitles DiscTitles::readBluray(const QString& device) {
    DiscTitles table;
    table.bluray = true;
#ifdef QV_HAVE_BLURAY
    BLURAY* bd = bd_open(device.toLocal8Bit().constData(), nullptr);
    if (!bd)
        return table;
    // Duplicates and playlists that repeat one clip are left out, as a disc's menus would.
    const uint32_t count = bd_get_titles(bd, TITLES_RELEVANT, 0);
    for (uint32_t i = 0; i < count; ++i) {
        BLURAY_TITLE_INFO* info = bd_get_title_info(bd, i, 0);
        if (!info)
            continue;
        Title title;
        title.playlist = int(info->playlist);
        // libbluray counts in 90 kHz ticks, so 8,100,000 ticks are 90,000 ms.
        title.durationMs = qint64(info->duration / 90);
        title.angles = std::max<int>(1, info->angle_count);
        title.chapters = int(info->chapter_count);
        for (uint32_t c = 0; c < info->chapter_count; ++c)
            title.chapterMs.append(qint64(info->chapters[c].start / 90));
        bd_free_title_info(info);
        table.titles.append(title);
    }
    // Sorting moves the titles, so the main one is carried across by its playlist number instead
    // of its index.
    const int main = bd_get_main_title(bd);
    const int mainPlaylist = main >= 0 && main < table.titles.size() ? table.titles[main].playlist : -1;
    bd_close(bd);
    std::sort(table.titles.begin(), table.titles.end(),
              [](const Title& a, const Title& b) { return a.playlist < b.playlist; });
    // With no main title found the lookup gives -1, and the first title is used.
    table.mainTitle = std::max(0, table.indexOfPlaylist(mainPlaylist));
#else
    (void)device;
#endif
    return table;
}

QString DiscTitles::playlistName(const Title& title) {
    if (title.playlist < 0)
        return {};
    // Padded to five digits: playlist 800 becomes "00800.mpls".
    return QStringLiteral("%1.mpls").arg(title.playlist, 5, 10, QLatin1Char('0'));
}

int DiscTitles::indexOfPlaylist(int playlist) const {
    for (int i = 0; i < titles.size(); ++i) {
        if (titles[i].playlist == playlist)
            return i;
    }
    return -1;
}
