#include "renderer/DiscTitles.h"

#ifdef QV_HAVE_DVDREAD
#include <dvdread/dvd_reader.h>
#include <dvdread/ifo_read.h>
#endif

DiscTitles DiscTitles::read(const QString& device) {
    DiscTitles table;
#ifdef QV_HAVE_DVDREAD
    dvd_reader_t* dvd = DVDOpen(device.toLocal8Bit().constData());
    if (!dvd)
        return table;
    if (ifo_handle_t* manager = ifoOpen(dvd, 0)) {
        if (manager->tt_srpt) {
            for (int i = 0; i < manager->tt_srpt->nr_of_srpts; ++i) {
                const title_info_t& info = manager->tt_srpt->title[i];
                table.titles.append(Title{info.nr_of_ptts, std::max<int>(1, info.nr_of_angles)});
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
