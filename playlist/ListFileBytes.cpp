#include "playlist/ListFileBytes.h"

#include <QFileInfo>
#include <algorithm>
#include <cstring>

#include "foundation/FileStamp.h"
#include "playlist/PlayListFormats.h"
#include "playlist/PlayListText.h"

namespace {

constexpr qint64 kCopyPartBytes = 1 << 20;

bool LineBreak(char c) {
    return c == '\n' || c == '\r';
}

// Where the line from `at` ends (its break or `end`).
const char* LineEnd(const char* at, const char* end) {
    const auto* lf = static_cast<const char*>(std::memchr(at, '\n', size_t(end - at)));
    const char* stop = lf ? lf : end;
    const auto* cr = static_cast<const char*>(std::memchr(at, '\r', size_t(stop - at)));
    return cr ? cr : stop;
}

// Past the line break at `at` (CR LF is one).
const char* PastBreak(const char* at, const char* end) {
    if (at < end && *at == '\r' && at + 1 < end && at[1] == '\n')
        return at + 2;
    return at < end ? at + 1 : at;
}

bool BeginsEntry(const char* line, const char* end) {
    return line < end && *line != '>';
}

// Whether the line holds a control character (a file holding one is not read as text), and whether it
// holds a byte past ASCII: one pass, without a branch per byte.
struct TLineBytes {
    bool Control = false, PastAscii = false;
};

TLineBytes LineBytesOf(const char* line, const char* end) {
    unsigned control = 0, high = 0;
    for (; line < end; ++line) {
        const auto c = static_cast<unsigned char>(*line);
        control |= unsigned(c < 0x20) & unsigned(c != '\t') & unsigned(c != '\f');
        high |= c;
    }
    return {control != 0, (high & 0x80) != 0};
}

// A colon is rare in a name: looked for first, it makes the test of a million names cheap.
bool HasAddress(const char* line, const char* end) {
    for (const char* at = line; (at = static_cast<const char*>(std::memchr(at, ':', size_t(end - at))));
         ++at) {
        if (end - at >= 3 && at[1] == '/' && at[2] == '/')
            return true;
    }
    return false;
}

// A name that reads the same from any folder: an address, a whole path, a share or a drive's.
bool StandsAlone(const char* line, const char* end) {
    const qsizetype size = end - line;
    if (*line == '/' || (size >= 2 && line[0] == '\\' && line[1] == '\\') || (size >= 2 && line[1] == ':'))
        return true;
    return HasAddress(line, end);
}

constexpr size_t kKeyStart = 1469598103934665603ull;

size_t KeyStep(size_t h, char c) {
    return (h ^ size_t(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c)) * 1099511628211ull;
}

}  // namespace

size_t TListFileBytes::AsciiNameKey(const char* name, qsizetype size) {
    size_t h = kKeyStart;
    for (qsizetype i = 0; i < size; ++i)
        h = KeyStep(h, name[i]);
    return h;
}

std::optional<size_t> TListFileBytes::AsciiNameKey(QStringView name) {
    size_t h = kKeyStart;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u >= 0x80)
            return std::nullopt;
        h = KeyStep(h, char(u));
    }
    return h;
}

bool TListFileBytes::NeedsText(const char* line, const char* end, bool pastAscii) const {
    if (!StandsAlone(line, end) && FOptions.FromBase != FOptions.ToBase)
        return true;
    if (!FOptions.Held)
        return false;
    if (*line != '/' || pastAscii || HasAddress(line, end))
        return true;
    // Most names are told apart from the held ones by their length alone.
    const THeldNames* held = FOptions.HeldNames.get();
    const auto size = size_t(end - line);
    return held && size < held->Lengths.size() && held->Lengths[size] &&
           held->Keys.contains(AsciiNameKey(line, qsizetype(size)));
}

bool TListFileBytes::Open(const QString& fileName, const TOptions& options) {
    FOptions = options;
    FToBase = options.ToBase.toUtf8();
    if (!QFileInfo(fileName).isFile())
        return false;
    FFile.setFileName(fileName);
    if (!FFile.open(QIODevice::ReadOnly))
        return false;
    // The opened file itself is asked: a name that stands for another file by now is not copied.
    if (options.Stamp && options.Stamp != qv::FileStampOf(FFile.handle())) {
        FFile.close();
        return false;
    }
    char head[3] = {};
    if (FFile.read(head, sizeof head) != 3 || std::memcmp(head, PlayListText::kUtf8Bom, 3) != 0 ||
        !SkipTo(options.SkipEntries)) {
        FFile.close();
        return false;
    }
    return true;
}

// Reads past `entries` path lines: the next byte is where the following entry's path line begins.
bool TListFileBytes::SkipTo(qsizetype entries) {
    if (entries <= 0)
        return true;
    qsizetype seen = 0;
    qint64 lineStart = FFile.pos();
    qint64 size = kCopyPartBytes;
    QByteArray block;
    while (true) {
        const qint64 blockStart = FFile.pos();
        block = FFile.read(size);
        if (block.isEmpty())
            return false;
        const char* begin = block.constData();
        const char* end = begin + block.size();
        const char* line = begin + (lineStart - blockStart);
        while (line < end) {
            const char* lineEnd = LineEnd(line, end);
            if (lineEnd == end && !FFile.atEnd())
                break;  // read again from its start with the next block
            if (BeginsEntry(line, lineEnd) && seen++ == entries)
                return FFile.seek(blockStart + (line - begin));
            line = PastBreak(lineEnd, end);
            lineStart = blockStart + (line - begin);
        }
        if (lineStart == blockStart)
            size *= 2;  // a line longer than the block
        if (!FFile.seek(lineStart) || FFile.atEnd())
            return false;
    }
}

void TListFileBytes::TakeLines(const char* from, const char* to, QByteArray& out) {
    // The lines copied as they stand go in runs, a run in one append: appended a line at a time, a
    // million lines cost the exit more than reading them.
    const char* run = from;
    const auto endRun = [&](const char* at, const char* next) {
        out.append(run, at - run);
        run = next;
    };
    for (const char* line = from; line < to;) {
        const char* lineEnd = LineEnd(line, to);
        const char* next = PastBreak(lineEnd, to);
        const bool entry = BeginsEntry(line, lineEnd);
        const bool mark = lineEnd - line >= 2 && line[0] == '>' && line[1] == 'L';
        if (entry)
            FLeavingOut = false;
        const TLineBytes bytes = LineBytesOf(line, lineEnd);
        if (FLeavingOut || (mark && !FOptions.KeepMark) || bytes.Control) {
            endRun(line, next);
            line = next;
            continue;
        }
        if (entry && NeedsText(line, lineEnd, bytes.PastAscii)) {
            ++FLinesRead;
            const QString path =
                PlayListFormats::ResolveListPath(QString::fromUtf8(line, lineEnd - line), FOptions.FromBase);
            if (FOptions.Held && FOptions.Held(path)) {
                FLeavingOut = true;
                endRun(line, next);
                line = next;
                continue;
            }
            ++FEntries;
            if (!StandsAlone(line, lineEnd) && FOptions.FromBase != FOptions.ToBase) {
                const QByteArray name = PlayListFormats::RelativeListPath(path, FOptions.ToBase).toUtf8();
                NoteCopied(name.constData(), name.size());
                endRun(line, lineEnd);
                out += name;
                line = next;
                continue;
            }
            NoteCopied(line, lineEnd - line);
        } else if (entry) {
            ++FEntries;
            NoteCopied(line, lineEnd - line);
        }
        line = next;
    }
    endRun(to, to);
}

// The key of a name as a line of a qvp in `base` gives it: one relative to the folder is keyed as the
// whole path, so that both forms of a name have the same key.
size_t TListFileBytes::NameKeyIn(const char* name, qsizetype size, const QByteArray& base,
                                 qsizetype& length) {
    const bool relative = size > 0 && name[0] != '/' && !StandsAlone(name, name + size);
    if (!relative) {
        length = size;
        return AsciiNameKey(name, size);
    }
    const qsizetype skip = name[0] == '\\' ? 1 : 0;
    size_t h = kKeyStart;
    for (const char c : base)
        h = KeyStep(h, c);
    for (qsizetype i = skip; i < size; ++i)
        h = KeyStep(h, name[i] == '\\' ? '/' : name[i]);
    length = base.size() + size - skip;
    return h;
}

void TListFileBytes::NoteCopied(const char* name, qsizetype size) {
    if (!FOptions.CopiedNames)
        return;
    qsizetype length = 0;
    const size_t key = NameKeyIn(name, size, FToBase, length);
    FOptions.CopiedNames->Add(key, length);
}

void TListFileBytes::LeaveOutNamed(QByteArray& lines, const THeldNames& names, const QString& base) {
    const QByteArray baseBytes = base.toUtf8();
    QByteArray kept;
    const char* begin = lines.constData();
    const char* end = begin + lines.size();
    const char* copiedUpTo = begin;
    bool leavingOut = false;
    for (const char* line = begin; line < end;) {
        const char* lineEnd = LineEnd(line, end);
        const char* next = PastBreak(lineEnd, end);
        if (BeginsEntry(line, lineEnd)) {
            qsizetype length = 0;
            const size_t key = NameKeyIn(line, lineEnd - line, baseBytes, length);
            const bool named = size_t(length) < names.Lengths.size() && names.Lengths[size_t(length)] &&
                               names.Keys.contains(key);
            if (named && !leavingOut)
                kept.append(copiedUpTo, line - copiedUpTo);
            if (!named && leavingOut)
                copiedUpTo = line;
            leavingOut = named;
        }
        line = next;
    }
    if (copiedUpTo == begin && !leavingOut)
        return;  // nothing left out
    if (!leavingOut)
        kept.append(copiedUpTo, end - copiedUpTo);
    lines = kept;
}

bool TListFileBytes::Next(QByteArray& out) {
    if (FDone || !FFile.isOpen())
        return false;
    // The part is read after the line carried over, into the same memory each time: a new block per part
    // (and its copy behind the carry) was most of the exit's time with a long list on a busy machine.
    QByteArray& block = FBlock;
    const qsizetype carried = FCarry.size();
    block.resize(carried + kCopyPartBytes);
    std::memcpy(block.data(), FCarry.constData(), size_t(carried));
    block.resize(carried + std::max<qint64>(FFile.read(block.data() + carried, kCopyPartBytes), 0));
    FCarry.clear();
    const bool atEnd = FFile.atEnd();
    // Only whole lines: the rest of the block waits for the next part (or is a cut last line). A CR at the
    // block's end may be the first half of CR LF: it waits too.
    qsizetype whole = block.size();
    while (whole > 0 && !LineBreak(block[whole - 1]))
        --whole;
    if (!atEnd && whole > 0 && block[whole - 1] == '\r') {
        for (--whole; whole > 0 && !LineBreak(block[whole - 1]);)
            --whole;
    }
    const qsizetype before = out.size();
    TakeLines(block.constData(), block.constData() + whole, out);
    FCopied += out.size() - before;
    if (!atEnd) {
        FCarry = block.mid(whole);
        return true;
    }
    FDone = true;
    FFile.close();
    if (FCopied > 0)
        out += "\r\n";
    return false;
}
