#include "foundation/MultiLogEx.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QtEndian>
#include <algorithm>
#include <mutex>

#include "foundation/QVFolders.h"
#include "platform/PlatformLog.h"

std::atomic<bool> SetToNOPortable{false};

namespace {

constexpr int kLocalAppDataFolderId = 28;
const QString kIndentStep = QStringLiteral("   ");

struct LogState {
    std::mutex lock;
    std::atomic<bool> enabled{false};
    int fd = -1;
    qint64 processId = 0;
    quint64 session = 0;  // a new log file, or none: every thread's indentation starts again
};

LogState& State() {
    static LogState state;
    return state;
}

// Each thread has its own indentation: a level a worker holds open (a long read) would otherwise indent
// the interface thread's lines meanwhile, and an entry and its exit line would stand at different depths.
struct ThreadIndent {
    quint64 session = 0;
    QString offset;
};

QString& IndentOfThisThread(const LogState& state) {
    thread_local ThreadIndent indent;
    if (indent.session != state.session) {
        indent.session = state.session;
        indent.offset.clear();
    }
    return indent.offset;
}

QByteArray ToUtf16Le(const QString& text) {
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    qToLittleEndian<char16_t>(text.utf16(), text.size(), bytes.data());
    return bytes;
}

void WriteLogBytes(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written <= 0)
            return;  // a failed log write never reaches the caller
        data += written;
        left -= written;
    }
}

QString TimeHeader(qint64 pid) {
    QTime now = QTime::currentTime();
    return QString::asprintf("%lld [%.2d:%.2d.%.3d] ", pid, now.minute(), now.second(), now.msec());
}

void RemoveFiles(const QString& folder, std::initializer_list<const char*> names) {
    for (const char* name : names)
        QFile::remove(folder + QLatin1String(name));
}

void CarryOutPendingDeletions(const QString& programFolder, const QString& userDataFolder) {
    const QString logMarker = QStringLiteral("QV_log_del.txt");
    const QString xmlMarker = QStringLiteral("QV_xml_to_del.txt");
    for (const QString& folder : {userDataFolder, programFolder}) {
        if (QFile::exists(folder + logMarker))
            RemoveFiles(folder, {"QV.log", "QV_log_del.txt", "QV_video.log"});
    }
    if (QFile::exists(userDataFolder + xmlMarker)) {
        SetToNOPortable = true;
        RemoveFiles(userDataFolder, {"QV.xml", "QV_xml_to_del.txt"});
    } else if (QFile::exists(programFolder + xmlMarker)) {
        RemoveFiles(programFolder, {"QV.xml", "QV_xml_to_del.txt"});
    }
}

void CloseLogFile(LogState& state) {
    state.enabled = false;
    if (state.fd >= 0)
        ::close(state.fd);
    state.fd = -1;
}

}  // namespace

QString StripUrlCredentials(const QString& msg) {
    if (!msg.contains(QLatin1Char('@')) || !msg.contains(QLatin1String("://")))
        return msg;
    static const QRegularExpression userInfo(QStringLiteral("([A-Za-z][A-Za-z0-9+.-]*://)[^/\\s@?#]*@"));
    QString clean = msg;
    return clean.replace(userInfo, QStringLiteral("\\1"));
}

QString GetSpecialFolderPath(int folder, bool withPath) {
    if (folder != kLocalAppDataFolderId)
        return QString();
    QString path = QVUserDataFolder();
    if (withPath)
        return path;
    return path.chopped(QStringLiteral("Qorvane/").size());
}

void InitLogging() {
    InitLogging(QVProgramFolder(), QVUserDataFolder());
}

void InitLogging(const QString& programFolderIn, const QString& userDataFolderIn) {
    const QString programFolder = QVWithTrailingSlash(programFolderIn);
    const QString userDataFolder = QVWithTrailingSlash(userDataFolderIn);
    LogState& state = State();
    {
        std::lock_guard guard(state.lock);
        CloseLogFile(state);
        ++state.session;
    }
    CarryOutPendingDeletions(programFolder, userDataFolder);

    const QString folder = QVHasPortableMarker(programFolder) ? programFolder : userDataFolder;
    const QString logFile = folder + QStringLiteral("QV.log");
    if (!QFile::exists(logFile))
        return;
    int fd = ::open(QFile::encodeName(logFile).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return;
    // Each copy of the program holds a shared lock on the log while it writes. A new session empties
    // the log only when no other copy holds one: a second start that hands its files over to the
    // running copy, or a further instance, adds its lines to the running copy's instead.
    const bool alone = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (alone && ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return;
    }
    ::flock(fd, LOCK_SH | LOCK_NB);
    {
        std::lock_guard guard(state.lock);
        state.fd = fd;
        state.processId = ::getpid();
        if (alone)
            WriteLogBytes(fd, QByteArray("\xFF\xFE", 2));
        state.enabled = true;
    }
    Log(QStringLiteral("= Session Start ="));
}

namespace {

// The platform layers write to this log.
[[maybe_unused]] const bool PlatformLayersLogHere = [] {
    SetPlatformLogSink([](const QString& line) { Log(line); });
    return true;
}();

}  // namespace

void Log(const QString& msg) {
    LogState& state = State();
    if (!state.enabled || msg.isEmpty())
        return;
    const QString text = StripUrlCredentials(msg);
    std::lock_guard guard(state.lock);
    if (state.fd < 0)
        return;
    QString& offset = IndentOfThisThread(state);
    if (text.startsWith(QLatin1Char('-')))
        offset.chop(kIndentStep.size());
    QString line = TimeHeader(state.processId) + offset + text + QStringLiteral("\r\n");
    if (text.startsWith(QLatin1Char('+')))
        offset += kIndentStep;
    // One write on an O_APPEND descriptor: lines of other threads and processes never interleave inside it.
    WriteLogBytes(state.fd, ToUtf16Le(line));
}

void LogInt(qint64 value) {
    Log(QString::number(value));
}

QString LogBool(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString LogExcerpt(const QString& text, int maxChars) {
    QString out;
    const qsizetype shown = std::min<qsizetype>(text.size(), std::max(maxChars, 0));
    for (qsizetype i = 0; i < shown; ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\\')
            out += QLatin1String("\\\\");
        else if (c == u'\n')
            out += QLatin1String("\\n");
        else if (c == u'\r')
            out += QLatin1String("\\r");
        else if (c == u'\t')
            out += QLatin1String("\\t");
        else if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0x2028 || c == 0x2029)
            out += QString::asprintf("\\x%02X", unsigned(c));
        else
            out += QChar(c);
    }
    if (shown < text.size())
        out += QString("... (%1 more characters)").arg(text.size() - shown);
    return out;
}

void StopLogging() {
    Log(QStringLiteral("= Session End ="));
    LogState& state = State();
    std::lock_guard guard(state.lock);
    CloseLogFile(state);
    ++state.session;
}

bool LogEnabled() {
    return State().enabled;
}
