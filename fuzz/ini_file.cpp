// INI files: the text written for what was read reads back as the same text.
#include "FuzzSupport.h"
#include "mediainfo/IniFile.h"

static int IniFileText(const uint8_t* data, size_t size) {
    qv::TMemIniFile first;
    first.LoadFromFile(fuzz::WriteScratch(QStringLiteral("first.ini"), fuzz::Bytes(data, size)));
    // At most the first 16 sections are looked up, which bounds the work on large inputs; the
    // values are not checked.
    for (const QString& section : first.Sections().mid(0, 16)) {
        first.ReadString(section, QStringLiteral("Key"), QString());
        first.ReadNumber(section, QStringLiteral("Key"));
    }
    // The reference is the text produced after the first read, not the raw input, so the input's
    // own layout need not survive.
    const QString text = first.Text();
    qv::TMemIniFile second;
    const QString path = fuzz::ScratchFolder() + QStringLiteral("second.ini");
    fuzz::Check(first.SaveToFile(path, true) && second.LoadFromFile(path), "an INI file saves and loads");
    fuzz::Check(second.Text() == text, "an INI file reads back the same");
    return 0;
}

QV_FUZZ_TARGET(ini_file, IniFileText);
