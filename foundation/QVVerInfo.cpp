/*
 * Answers which version the running program has from four constants compiled in here, and puts
 * those numbers into text templates. The constructor has GetFileVersion fill the members and
 * FormatInfo takes its numbers from them, so an object made for another file formats zeros.
 */
#include "foundation/QVVerInfo.h"

#include <QFileInfo>

#include "foundation/MultiLogEx.h"

namespace {

constexpr quint32 kMajor = 4;
constexpr quint32 kMinor = 9;
constexpr quint32 kRelease = 2;
constexpr quint32 kBuild = 2506;

bool IsRunningProgram(const QString& fileName) {
    if (fileName.isEmpty())
        return true;
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    // The empty check matters: a missing file has an empty canonical path, which would equal an
    // empty self.
    return !self.isEmpty() && QFileInfo(fileName).canonicalFilePath() == self;
}

}  // namespace

CVersionInfo::CVersionInfo(const QString& fileName) : FullName(fileName) {
    GetFileVersion(fileName, Ma, bld, rl, mi);
}

void CVersionInfo::InitBasics() {
    Ma = mi = rl = bld = 0;
}

bool CVersionInfo::GetFileVersion(const QString& fileName, quint32& major, quint32& build, quint32& release,
                                  quint32& minor) {
    if (!IsRunningProgram(fileName))
        return false;
    major = kMajor;
    minor = kMinor;
    release = kRelease;
    build = kBuild;
    return true;
}

QString CVersionInfo::FormatInfo(const QString& fmt) const {
    const QString product = QStringLiteral("Qorvane");
    const std::pair<const char*, QString> tags[] = {
        {"{P}", product},
        {"{sys_name}", product},
        {"{maj}", QString::number(Ma)},
        {"{min}", QString::number(mi)},
        {"{ri}", QLatin1Char('.') + QString::number(rl)},
        {"{ri_clean}", QString::number(rl)},
        {"{b}", QString::number(bld)},
        {"{beta}", QString()},
        {"{newverfmt}", QStringLiteral("2016.??")},
        {"{logging}", LogEnabled() ? QStringLiteral("(QV.log)") : QString()},
    };
    QString text = fmt;
    // {ri} brings its own dot, so "{maj}.{min}{ri}" gives 4.9.2; a tag matches with its closing
    // brace, so {ri} leaves {ri_clean} alone.
    for (const auto& [tag, value] : tags)
        text.replace(QLatin1String(tag), value, Qt::CaseInsensitive);
    return text;
}
