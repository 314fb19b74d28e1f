// Load and save times of the preference defaults and of large per-file settings documents.
#include <benchmark/benchmark.h>
#include "BenchMain.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include "foundation/MediaSettings.h"
#include "foundation/QVXMLPrefs.h"
#include "foundation/XML.h"

namespace {

// Also the count LoadMediaSettings expects back after parsing.
constexpr int kMediaCount = 10000;

// A per-file settings document of kMediaCount MEDIA elements with 21 attributes each.
QByteArray MakeMediaSettings() {
    TXMLTree tree;
    tree.Root = std::make_unique<TXMLNode>(QStringLiteral("MEDIASETTINGS"));
    tree.Root->SetAttr(QStringLiteral("app"), QStringLiteral("Qorvane"));
    tree.Root->SetAttr(QStringLiteral("rev"), QStringLiteral("1"));
    for (int i = 0; i < kMediaCount; ++i) {
        TXMLNode* media = tree.Root->AddNode(QStringLiteral("MEDIA"));
        // The product is taken in 64 bits, where it does not overflow for these counts, and padded
        // to 32 hex digits. Element 1 gets 24 zeros followed by 9E3779B1; no two elements share an
        // id.
        media->SetAttr(
            QStringLiteral("id"),
            QStringLiteral("%1").arg(quint64(i) * 2654435761u, 32, 16, QLatin1Char('0')).toUpper());
        media->SetAttrInt64(QStringLiteral("PlayPos"), qint64(i) * 1234567);
        media->SetAttrInt64(QStringLiteral("dur"), 5400000 + i);
        media->SetAttr(QStringLiteral("BCS"), QStringLiteral("0,100,150"));
        media->SetAttr(QStringLiteral("AnglesXYZ"), QStringLiteral("0,0,0"));
        media->SetAttr(QStringLiteral("Zoom"), QString());
        media->SetAttr(QStringLiteral("AR"), QStringLiteral("16:9"));
        media->SetAttrInt(QStringLiteral("SoundStream"), i % 3);
        // XML allows no bare "&" in an attribute value, so this one makes saving and loading deal
        // with an escaped character in each element.
        media->SetAttr(QStringLiteral("SoundStreamEx"),
                       QStringLiteral("/home/user/Films/Audio/track %1 & more.mka").arg(i));
        media->SetAttrInt(QStringLiteral("SoundDelay"), -120);
        media->SetAttrInt(QStringLiteral("SoundBoost"), 0);
        media->SetAttrInt(QStringLiteral("SubsStream"), 1);
        media->SetAttrInt(QStringLiteral("SubsStream2"), -1);
        media->SetAttrInt(QStringLiteral("SubsDelay"), 250);
        media->SetAttrBool(QStringLiteral("IsBroken"), false);
        media->SetAttr(QStringLiteral("dvd_guid"), QString());
        media->SetAttrInt(QStringLiteral("dvd_Title"), -1);
        media->SetAttrInt(QStringLiteral("dvd_Chapter"), -1);
        media->SetAttrInt(QStringLiteral("dvd_H"), 0);
        media->SetAttrInt(QStringLiteral("dvd_M"), 0);
        media->SetAttrInt(QStringLiteral("dvd_S"), 0);
    }
    // The byte order mark is put in front as raw bytes, since the tree's text is converted to
    // UTF-8 separately.
    return QByteArray("\xEF\xBB\xBF") + tree.SaveToString().toUtf8();
}

// Returns the full path, or an empty string if the file cannot be opened. The file object is
// closed on return, so the data is flushed before a caller loads it.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(bytes);
    return path;
}

// Reads the defaults from the program's resources; an empty array means that the resource could
// not be opened.
QByteArray BuiltInDefaults() {
    QFile resource(CXMLPrefs::kBuiltInDefaults);
    return resource.open(QIODevice::ReadOnly) ? resource.readAll() : QByteArray();
}

void LoadDefaults(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = WriteFile(dir, QStringLiteral("QV.xml"), BuiltInDefaults());
    for (auto _ : state) {
        // A new object in each round, so no load finds values left by the one before. Its
        // destruction falls within the timed round too.
        CXMLPrefs prefs;
        if (!prefs.LoadPrefsFromFile(path, QStringLiteral("APP")))
            state.SkipWithError("defaults do not load");
        benchmark::DoNotOptimize(prefs.Document().Root.get());
    }
}
BENCHMARK(LoadDefaults)->Unit(benchmark::kMillisecond);

void SaveDefaults(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = WriteFile(dir, QStringLiteral("QV.xml"), BuiltInDefaults());
    // Loaded once before the loop; the rounds then save the same preferences with no edit between
    // them.
    CXMLPrefs prefs;
    if (!prefs.LoadPrefsFromFile(path, QStringLiteral("APP")))
        state.SkipWithError("defaults do not load");
    for (auto _ : state) {
        if (!prefs.SavePrefs(QString()))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(SaveDefaults)->Unit(benchmark::kMillisecond);

void LoadMediaSettings(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = WriteFile(dir, QStringLiteral("ms.xml"), MakeMediaSettings());
    for (auto _ : state) {
        TXMLTree tree;
        // The order matters: the root is looked at only when the load succeeded. The element count
        // catches a document that was read only in part.
        if (!tree.LoadFromFile(path, false) || tree.Root->NodeCount() != kMediaCount)
            state.SkipWithError("ms.xml does not load");
    }
    state.counters["elements"] = kMediaCount;
}
BENCHMARK(LoadMediaSettings)->Unit(benchmark::kMillisecond);

// The defaults with an extra section grown to about 50 MB of elements whose values span three lines.
QByteArray MakeLargePrefs() {
    QByteArray bytes = BuiltInDefaults();
    // The extra section is inserted before the last closing tag, so it lies inside the root
    // element and the document stays well formed.
    const qsizetype end = bytes.lastIndexOf("</APP>");
    QByteArray extra = "  <Bulk>\r\n";
    // The line breaks lie inside the quoted Text value, so the parser meets values that do not end
    // on the line where they begin.
    const QByteArray element =
        "    <Item Name=\"an entry of the bulk section\" Text=\"first line\r\n"
        "second line of a value that spans lines\r\nthird line\" Number=\"12345\"/>\r\n";
    // 52,428,800 bytes for the whole document, defaults included. The loop stops at the first
    // element that reaches this size, so it overshoots by less than one element; the extra 1024
    // bytes reserved leave room for that and the closing tag.
    const qsizetype target = 50 * 1024 * 1024;
    extra.reserve(target + 1024);
    while (bytes.size() + extra.size() < target)
        extra += element;
    extra += "  </Bulk>\r\n";
    bytes.insert(end, extra);
    return bytes;
}

void LoadLargePrefs(benchmark::State& state) {
    QTemporaryDir dir;
    const QByteArray bytes = MakeLargePrefs();
    const QString path = WriteFile(dir, QStringLiteral("QV.xml"), bytes);
    for (auto _ : state) {
        CXMLPrefs prefs;
        // Reading one ordinary setting shows that the defaults are still found with the bulk
        // section beside them, not just that the parser came to the end.
        if (!prefs.LoadPrefsFromFile(path, QStringLiteral("APP")) ||
            prefs.ReadInteger("Media.MaxCount") != 256)
            state.SkipWithError("the large document does not load");
    }
    // Taken from the real size of the bytes, so it comes out at slightly over 50.
    state.counters["MB"] = double(bytes.size()) / (1024 * 1024);
}
BENCHMARK(LoadLargePrefs)->Unit(benchmark::kMillisecond)->Iterations(3);

void SaveMediaSettings(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = WriteFile(dir, QStringLiteral("ms.xml"), MakeMediaSettings());
    // The tree is loaded once, outside the time; each round writes the whole of it over the same
    // file.
    TXMLTree tree;
    if (!tree.LoadFromFile(path, false))
        state.SkipWithError("ms.xml does not load");
    for (auto _ : state) {
        if (!tree.SaveToFile(path))
            state.SkipWithError("save failed");
    }
    state.counters["elements"] = kMediaCount;
}
BENCHMARK(SaveMediaSettings)->Unit(benchmark::kMillisecond);

// A store of `count` records of two values each, as the program writes it (100,000 of them make 7.8 MB).
QByteArray MakeTwoValueStore(int count) {
    // Put together as text rather than through TXMLTree. Record 1 has the id ending in 9E3779B1,
    // dur 600001 and PlayPos 7919.
    QByteArray text = "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<MEDIASETTINGS app=\"Qorvane\" rev=\"1\">\r\n";
    // An estimate that spares most of the regrowth while appending; the array still grows if the
    // records need more.
    text.reserve(qsizetype(count) * 80);
    for (int i = 0; i < count; ++i) {
        text += "  <MEDIA id=\"" +
                QByteArray::number(quint64(i) * 2654435761u, 16).rightJustified(32, '0').toUpper() +
                "\" dur=\"" + QByteArray::number(600000 + i) + "\" PlayPos=\"" +
                QByteArray::number(i * 7919) + "\"/>\r\n";
    }
    return text + "</MEDIASETTINGS>\r\n";
}

// The exit's save with one record changed (made by the first round), its whole read not begun: the
// changed record is written anew and the others copied from the file, flushed to disk. Prepared, the
// file was read and its records found on a worker before; else the save reads it.
void SaveOneChangedRecord(benchmark::State& state, bool prepared) {
    // The record count comes from the Arg values of the registrations below: 10,000 or 100,000.
    const int count = int(state.range(0));
    QTemporaryDir dir;
    const QByteArray bytes = MakeTwoValueStore(count);
    WriteFile(dir, QStringLiteral("ms.xml"), bytes);
    TMediaSettings store;
    store.PrefsFolder = dir.path();
    // Twice the number of records in the file, so the one record added by the loop stays well
    // within the limit.
    store.Options.MaxCount = 2 * count;
    store.DeferLoad();
    qint64 position = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The position rises each round, so there is a change to save every time. F11A is no id of
        // the file, where the smallest after zero is 9E3779B1, so the first round adds the record
        // and later ones change it.
        store.UpdatePlayPos(++position, QStringLiteral("F11A"));
        // Waits with the clock stopped until the store reports that it is ready. When not
        // prepared, the test ends at the first operand and the save starts without waiting.
        while (prepared && !store.SaveReady())
            QThread::yieldCurrentThread();
        state.ResumeTiming();
        // Save has to run first, as the count describes the save just made. Any count but 1 means
        // that records other than the changed one were written anew, or that the change was
        // missed.
        if (!store.Save() || store.RecordsWrittenBySave() != 1)
            state.SkipWithError("the save wrote more than the changed record, or failed");
    }
    state.counters["MB"] = double(bytes.size()) / (1024 * 1024);
}
// The two registrations differ only in the flag, so at equal record counts the gap between them is
// the cost of reading the file within the save.
BENCHMARK_CAPTURE(SaveOneChangedRecord, prepared, true)
    ->Unit(benchmark::kMillisecond)
    ->Arg(10000)
    ->Arg(100000);
BENCHMARK_CAPTURE(SaveOneChangedRecord, read_by_the_save, false)
    ->Unit(benchmark::kMillisecond)
    ->Arg(10000)
    ->Arg(100000);

}  // namespace

int main(int argc, char** argv) {
    return runBenchmarks<QCoreApplication>(argc, argv);
}
