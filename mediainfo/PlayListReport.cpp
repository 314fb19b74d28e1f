/*
 * Builds an HTML report from a template and a playlist. SaveReport picks the template and writes
 * the result; BuildReport cuts it, walks the entries and fills the footer; EntryBlock expands one
 * entry by calling ReplaceTAGs once for the whole block and once for each marked section. The
 * totals grow during the entry loop, so the footer can only be filled after it.
 */
#include "mediainfo/PlayListReport.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "foundation/FileNameBytes.h"
#include "foundation/QVSysStringsHelper.h"
#include "foundation/SysHlp.h"

namespace qv {

namespace {

// A pair of markers inside the entry block and the mode number ReplaceTAGs takes for the text
// between them.
struct TSection {
    const char* Start;
    const char* End;
    int Mode;
};

constexpr TSection kSections[] = {{"%DataHeaderStart%", "%DataHeaderEnd%", 1},
                                  {"%VideoStart%", "%VideoEnd%", 2},
                                  {"%AudioStart%", "%AudioEnd%", 3},
                                  {"%SubsStart%", "%SubsEnd%", 4},
                                  {"%DataFooterStart%", "%DataFooterEnd%", 5}};

QString EntryBlock(const QString& block, TPlayEntry* e, int index, TReportTotals& totals) {
    // Mode 0 comes first and once for each entry: it adds the entry to the totals and measures the
    // file size that mode 5 later prints.
    QString b = ReplaceTAGs(block, e, 0, totals);
    for (const TSection& s : kSections) {
        const QString start = QLatin1String(s.Start), end = QLatin1String(s.End);
        const qsizetype from = b.indexOf(start, 0, Qt::CaseInsensitive);
        if (from < 0)
            continue;
        // A section needs both its markers; with the closing one missing, the text stays as it is.
        // Just the first pair of each kind is expanded.
        const qsizetype to = b.indexOf(end, from + start.size(), Qt::CaseInsensitive);
        if (to < 0)
            continue;
        const QString inner = b.mid(from + start.size(), to - from - start.size());
        // The replaced range covers both markers as well as the text between them, so neither
        // marker reaches the report.
        b.replace(from, to + end.size() - from, ReplaceTAGs(inner, e, s.Mode, totals));
    }
    // Numbers start at 1 while the colour goes by the zero-based index: index 0 gives "1" with
    // #EEFFFF, index 1 gives "2" with #FFFFEE.
    b.replace("%No%", QString::number(index + 1), Qt::CaseInsensitive);
    b.replace("%CellColor%", index % 2 == 0 ? "#EEFFFF" : "#FFFFEE", Qt::CaseInsensitive);
    return b;
}

bool Playable(const TPlayEntry* e) {
    return e && !e->IsBroken && !e->IsURL && LocalIsFile(e->PathFileName);
}

}  // namespace

// Each section marker pair stands once in the entry block, since EntryBlock expands one pair of a
// kind. The totals tags stand after %EntryEnd%, because BuildReport fills them in the footer
// alone.
QString BuiltInReportTemplate() {
    const QStringList lines = {
        "<HTML><HEAD><TITLE>QV report</TITLE>",
        "<STYLE TYPE=\"text/css\">",
        "<!--",
        "BODY {background-color: white; font-family: Tahoma, Verdana, Arial, Helvetica; color: black}",
        "TD {font-size: 8pt}",
        "TH {font-size: 9pt}",
        "-->",
        "</STYLE></HEAD><BODY>",
        "<TABLE cellspacing=\"1\" cellpadding=\"3\" bgcolor=\"gray\" align=\"center\" width=\"95%\">",
        "<TR bgcolor=\"#CCCCCC\">",
        "<TH>No</TH>",
        "<TH>File</TH>",
        "<TH>Info</TH>",
        "<TH>Video</TH>",
        "<TH>Audio</TH>",
        "<TH>Subtitles</TH>",
        "<TH>File Size</TH>",
        "</TR>",
        "%EntryStart%",
        "<TR bgcolor=\"%CellColor%\">",
        "<TD bgcolor=\"#CCCCCC\"><b>%No%</b></TD>",
        "<TD>%FileName%</TD>",
        "<TD>",
        "%DataHeaderStart%",
        "<b>Format: </b>%FileFormat%, <b> Duration: </b>%VideoDurationText%",
        "%DataHeaderEnd%",
        "</TD>",
        "<TD>",
        "%VideoStart%",
        "<b>%VideoFormat%</b> (%VideoFormatInfo%, %VideoFormatProfile%), %VideoWidth%x%VideoHeight% "
        "(%VideoAspectRatio%) %VideoFPS% <b>BitRate:</b> %VideoBitRate% (%VideoBitRateMode%)",
        "%VideoEnd%",
        "</TD>",
        "<TD>",
        "%AudioStart%",
        "#%AudioID% <b>%AudioFormat%</b> (%AudioFormatInfo%, %AudioFormatProfile%), <b>BitRate:</b> "
        "%AudioBitRate%, <b>AC:</b> (%AudioChannels%), <b>ACP:</b> (%AudioChannelsPos%), <b> ALNG:</b> "
        "(%AudioLanguage%) ",
        "%AudioEnd% ",
        "</TD> ",
        "<TD>",
        "%SubsStart%",
        "<b>Lang:</b> %SubsLang%, <b>Title:</b> %SubsTitle% ",
        "%SubsEnd% ",
        "</TD>",
        "<TD>",
        "%DataFooterStart%",
        "%Size% ",
        "%DataFooterEnd% ",
        "</TD> ",
        "</TR> ",
        "%EntryEnd%   ",
        "</TABLE>  ",
        "Total duration: %TotalDuration%; total size: %TotalSize%; files: %TotalFilesNumber%; last updated: "
        "%LastUpdate%  ",
        "<P><FONT color=\"red\" size=\"4\">Generated with Qorvane %QVVersion% using internal "
        "template</font> ",
        "</BODY></HTML>"};
    return lines.join("\r\n") + "\n";
}

QString BuildReport(const QString& templ, const TReportInput& in, TReportTotals& totals) {
    // Without both markers the whole template is the header.
    const qsizetype start = templ.indexOf("%EntryStart%", 0, Qt::CaseInsensitive);
    const qsizetype end = start < 0 ? -1 : templ.indexOf("%EntryEnd%", start, Qt::CaseInsensitive);
    const bool cut = start >= 0 && end >= 0;
    const QString header = cut ? templ.left(start) : templ;
    // 12 and 10 are the lengths of "%EntryStart%" and "%EntryEnd%"; they must change together with
    // the marker names.
    const QString block = cut ? templ.mid(start + 12, end - start - 12) : QString();
    QString footer = cut ? templ.mid(end + 10) : QString();
    QStringList out{header};
    int written = 0;
    for (int i = 0; cut && i < in.Entries.size(); ++i) {
        TPlayEntry* e = in.Entries[i];
        if (!Playable(e))
            continue;
        // Retrieval has to come before EntryBlock, which reads the duration and stream details it
        // fills in.
        if (!e->InfoAlreadyFilled && in.Retrieve)
            in.Retrieve(e);
        out << EntryBlock(block, e, i, totals);
        // Skipped entries don't count towards the six, but the number reported is the playlist
        // position: with one entry skipped early on, the first call gets 7.
        if (++written % 6 == 0 && in.Progress)
            in.Progress(i + 1, int(in.Entries.size()));
    }
    // The file count is the length of the playlist, whereas duration and size come from totals, to
    // which only written entries add. BuildReport doesn't reset totals, so earlier sums carry on.
    footer.replace("%TotalFilesNumber%", QString::number(in.Entries.size()), Qt::CaseInsensitive);
    footer.replace("%TotalDuration%", TSystemHelper::FormatHNS("{H}:{M}:{S}", true, totals.TotalDuration),
                   Qt::CaseInsensitive);
    footer.replace("%TotalSize%", TSystemHelper::BytesToStr(totals.TotalSize), Qt::CaseInsensitive);
    footer.replace("%LastUpdate%", in.LastUpdate.toHtmlEscaped(), Qt::CaseInsensitive);
    footer.replace("%QVVersion%", in.Version.toHtmlEscaped(), Qt::CaseInsensitive);
    out << footer;
    return out.join("\r\n") + "\r\n";
}

bool SaveReport(const QString& fileName, const QString& templatePath, const TReportInput& in,
                TReportTotals& totals, QString* error) {
    QString templ = BuiltInReportTemplate();
    bool bom = false;
    QFile file(templatePath);
    // An empty path, a path that is no file and a file that can't be opened all leave the built-in
    // template in use.
    if (!templatePath.isEmpty() && QFileInfo(templatePath).isFile() && file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        // A UTF-16 mark counts too, though the report itself is written as UTF-8 in every case.
        bom =
            bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
        templ = QVDecodeText(bytes);
    }
    const QString text = BuildReport(templ, in, totals);
    // QSaveFile writes to a temporary file and replaces the target in commit(), so a failure
    // leaves an existing report as it was. commit() also reports errors from the earlier writes,
    // which is why they aren't checked one by one.
    QSaveFile out(fileName);
    if (!out.open(QIODevice::WriteOnly)) {
        if (error)
            *error = out.errorString();
        return false;
    }
    if (bom)
        out.write("\xEF\xBB\xBF");
    out.write(text.toUtf8());
    if (!out.commit()) {
        if (error)
            *error = out.errorString();
        return false;
    }
    return true;
}

}  // namespace qv
