/*
 * Holds the equaliser's preset table, reads and writes preset files, and applies the limits of the
 * band, balance and time-shift controls. Reading and writing share the same section and key tests,
 * so the lines the writer replaces are those the reader would take as bands. The reader reports a
 * refusal in its result, and the writer edits the old text line by line before saving it as a
 * whole. Apart from the fixed tables, no state is kept between calls.
 */
#include "playback/EqPresets.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>

#include "foundation/KeptFiles.h"

namespace qv {

namespace {

struct TPreset {
    const char* Name;
    TEqBands Bands;
};

// "(User)" has no row because it has no fixed bands, so positions here differ from those in the
// name list: "Classical" is 1 here and 2 there. Look presets up by name, not by list index.
const TPreset kPresets[] = {
    {"(Default)", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"Classical", {0, 0, 0, 0, 0, -10, 40, 40, 40, 50}},
    {"Club", {0, 0, -10, -20, -20, -20, -10, 0, 0, 0}},
    {"Dance", {-50, -40, -20, 5, 0, 20, 30, 20, 0, 0}},
    {"Full Bass", {-50, -50, -50, -30, -10, 10, 30, 50, 50, 50}},
    {"Full Bass & Treble", {-30, -20, 0, 30, 20, -10, -40, -50, -50, -50}},
    {"Full Treble", {50, 50, 50, 20, -10, -50, -80, -80, -80, -90}},
    {"Laptop", {-15, -50, -25, 20, 10, -5, -15, -30, -50, -60}},
    {"Large Hall", {-50, -50, -30, -20, 0, 20, 30, 30, 0, 0}},
    {"Live", {30, 0, -10, -15, -20, -20, -10, -5, -5, 0}},
    {"Loudness", {-90, -70, -50, -20, 0, -10, -20, -50, -70, -90}},
    {"Party", {-30, -30, 0, 0, 0, 0, 0, 0, -30, -30}},
    {"Pop", {10, -15, -25, -25, -15, 10, 20, 20, 10, 10}},
    {"Reggae", {0, 0, 5, 30, 0, -30, -30, 0, 0, 0}},
    {"Rock", {-40, -30, 30, 40, 20, -20, -40, -45, -45, -45}},
    {"Ska", {10, 20, 10, 0, -10, -20, -30, -35, -30, -25}},
    {"Soft", {-15, -5, 5, 15, 5, -15, -30, -40, -45, -50}},
    {"Soft Rock", {-15, -15, -10, 5, 15, 25, 15, 5, -10, -30}},
    {"Techno", {-30, -30, 0, 30, 20, 0, -20, -30, -30, -20}},
};

constexpr qint64 kMaxEqFile = 64 * 1024;

bool IsSection(const QString& line, QString* name = nullptr) {
    const QString t = line.trimmed();
    if (!t.startsWith('[') || !t.endsWith(']'))
        return false;
    // Spaces inside the brackets are dropped too, so "[ EQ ]" names the section "EQ".
    if (name)
        *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

// UTF-8, or Windows-1252 when the bytes are no UTF-8.
QString DecodeText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    // The error state is known only after the conversion above has run, so the order of these two
    // lines matters.
    return utf8.hasError() ? QString(QStringDecoder("windows-1252")(bytes)) : text;
}

// The band (1..10) a "B<n>=value" line sets, 0 for any other line.
int BandOfLine(const QString& line) {
    // Without "=" this is -1 and left() returns the whole line, which is why the sign is tested
    // before the key counts. "b3 = -20" gives 3; "B12=5" and "Bass=5" give 0.
    const int eq = line.indexOf('=');
    const QString key = line.left(eq).trimmed();
    if (eq < 0 || !key.startsWith('B', Qt::CaseInsensitive))
        return 0;
    bool ok = false;
    const int band = key.mid(1).toInt(&ok);
    return ok && band >= 1 && band <= 10 ? band : 0;
}

}  // namespace

const QStringList& EqPresetNames() {
    // Built on the first call and then shared, so the returned reference stays valid.
    static const QStringList names = [] {
        QStringList list{QStringLiteral("(Default)"), QStringLiteral("(User)")};
        for (const TPreset& p : kPresets)
            if (QLatin1String(p.Name) != QLatin1String("(Default)"))
                list << QString::fromLatin1(p.Name);
        return list;
    }();
    return names;
}

std::optional<TEqBands> EqPresetBands(const QString& name) {
    for (const TPreset& p : kPresets)
        if (name.compare(QLatin1String(p.Name), Qt::CaseInsensitive) == 0)
            return p.Bands;
    return std::nullopt;
}

int EqPresetIndex(const QString& name) {
    const QStringList& names = EqPresetNames();
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return 0;
}

int SnapBand(int position) {
    // Limits first, then snaps: -250 becomes -100, 5 becomes 0 and 6 stays 6.
    const int p = std::clamp(position, -100, 100);
    return p >= -5 && p <= 5 ? 0 : p;
}

TEqFile ReadEqFile(const QString& fileName) {
    TEqFile result;
    QFile file(fileName);
    // The isFile test also refuses a folder.
    if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly)) {
        result.Error = TEqFileError::Unreadable;
        return result;
    }
    if (file.size() > kMaxEqFile) {
        result.Error = TEqFileError::TooLarge;
        return result;
    }
    const QByteArray bytes = file.readAll();
    // A zero byte marks the file as not text; this also refuses UTF-16, where plain Latin letters
    // carry one.
    if (bytes.contains('\0')) {
        result.Error = TEqFileError::NotText;
        return result;
    }
    bool inEq = false, sawEq = false;
    for (const QString& raw : DecodeText(bytes).split('\n')) {
        QString section;
        if (IsSection(raw, &section)) {
            // Any other section header ends the EQ section, and a later EQ header opens it again,
            // so bands may come from several sections.
            inEq = section.compare(QLatin1String("EQ"), Qt::CaseInsensitive) == 0;
            sawEq = sawEq || inEq;
            continue;
        }
        const int band = inEq ? BandOfLine(raw) : 0;
        if (band == 0)
            continue;
        bool ok = false;
        // Trimming also removes the "\r" that splitting at "\n" leaves behind. A value that is no
        // whole number is skipped, leaving the band as it was.
        const qint64 value = raw.mid(raw.indexOf('=') + 1).trimmed().toLongLong(&ok);
        if (!ok)
            continue;
        const int held = int(std::clamp<qint64>(value, -100, 100));
        result.Clamped = result.Clamped || held != value;
        // Bands count from 1 in the file and from 0 in the array. A repeated key overwrites the
        // earlier value, yet KeysFound counts both.
        result.Bands[band - 1] = held;
        ++result.KeysFound;
    }
    // An EQ section without keys is accepted and gives ten zeros; only a missing section is
    // refused.
    if (!sawEq) {
        result.Error = TEqFileError::NoSection;
        return result;
    }
    result.Ok = true;
    return result;
}

bool WriteEqFile(const QString& fileName, const TEqBands& bands) {
    QStringList lines;
    QFile old(fileName);
    if (old.exists() && old.size() <= kMaxEqFile && old.open(QIODevice::ReadOnly))
        lines = DecodeText(old.readAll()).remove('\r').split('\n');
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // The band keys of every EQ section go (the reader takes the last of each); the bands are written at
    // the end of the first EQ section. Everything else stays.
    QStringList out;
    bool inEq = false, written = false;
    // Does nothing outside an EQ section or once the bands are out, so it can be called at every
    // section end.
    auto writeBands = [&] {
        if (!inEq || written)
            return;
        for (int i = 0; i < 10; ++i)
            out << QStringLiteral("B%1=%2").arg(i + 1).arg(std::clamp(bands[i], -100, 100));
        written = true;
    };
    for (const QString& line : lines) {
        QString section;
        if (IsSection(line, &section)) {
            // Must run before inEq changes, as it tests the section that is just ending. With
            // "[EQ]", "B1=5", "X=1", "[Other]", the old B1 is dropped, X stays, and the ten new
            // lines go in before "[Other]".
            writeBands();
            inEq = section.compare(QLatin1String("EQ"), Qt::CaseInsensitive) == 0;
            out << line;
        } else if (!inEq || BandOfLine(line) == 0) {
            out << line;
        }
    }
    // Covers an EQ section that runs to the end of the file, with no further header to close it.
    writeBands();
    if (!written) {
        if (!out.isEmpty())
            out << QString();
        out << QStringLiteral("[EQ]");
        // writeBands refuses to write outside an EQ section, so the flag is set for the header
        // just added.
        inEq = true;
        writeBands();
    }
    // The text is saved as UTF-8 even if it was read as Windows-1252. Old "\r" characters were
    // removed on reading, so line ends are not doubled.
    return SaveFileWhole(fileName, (out.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

int SnapBalance(int position, bool setByKeys) {
    const int p = std::clamp(position, -10000, 10000);
    // Keys are exempt because small steps from the centre would otherwise fall back to 0 and never
    // leave it.
    return !setByKeys && p >= -499 && p <= 499 ? 0 : p;
}

QString BalanceHint(int position) {
    return QString::number(int(std::nearbyint(position / 100.0))) + QStringLiteral(" %");
}

QString CleanShift(const QString& text) {
    QString clean;
    for (QChar c : text)
        if (c.isDigit() || c == '-')
            clean += c;
    return clean;
}

int ShiftValue(const QString& text) {
    bool ok = false;
    // Cleaning joins what remains, so "250 ms" reads as 250, while "5-3" keeps its inner minus,
    // fails to parse and gives 0. 40000 is held at 32767.
    const qint64 v = CleanShift(text).toLongLong(&ok);
    return ok ? int(std::clamp<qint64>(v, -32767, 32767)) : 0;
}

}  // namespace qv
