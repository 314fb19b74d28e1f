// The preference store: a document loaded as preferences, its dotted-key reads and writes, and the
// salvage that lays what a broken file still holds over the defaults; what the store then saves reads
// back the same.
#include <QBuffer>

#include "FuzzSupport.h"
#include "foundation/QVXMLPrefs.h"

static int PreferenceStore(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::Bytes(data, size);
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        CXMLPrefs prefs;
        prefs.LoadPrefsFromStream(buffer, QStringLiteral("APP"));
        for (const char* key : {"Media.MaxCount", "Media.UseBytes", "Video.Renderer.Common.Resizer",
                                "OSD.InfoStr", "Media", "a.b.c.d.e"}) {
            prefs.ReadString(key);
            prefs.ReadInt64(key);
            prefs.ReadBool(key);
            prefs.Write(QString::fromLatin1(key), QStringLiteral("v"));
        }
        fuzz::Check(prefs.ReadInt64(QStringLiteral("Media.UseBytes")) == 0 ||
                        prefs.ReadInt64(QStringLiteral("Media.UseBytes")) >= 1024,
                    "numbers are clamped to their ranges");
    }
    CXMLPrefs store;
    store.LoadDefaults();
    store.SalvageFromFile(fuzz::WriteScratch(QStringLiteral("QV.xml"), bytes));
    TXMLTree reread;
    fuzz::Check(reread.LoadFromText(store.Document().SaveToString(), false),
                "salvaged preferences read back");
    fuzz::Check(fuzz::SameTree(store.Document().Root.get(), reread.Root.get()),
                "salvaged preferences read back the same");
    return 0;
}

QV_FUZZ_TARGET(prefs, PreferenceStore);
