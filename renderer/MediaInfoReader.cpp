/*
 * Reads media parameters of one file at a time through a library loaded at run time. The table of
 * its functions is bound on first use and shared by all readers; without it open() fails. open()
 * makes a handle and keeps it only if the library accepted the file, and get() works on that
 * handle until close() or the next open() releases it.
 */
#include "renderer/MediaInfoReader.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <string>

#include "foundation/FileNameBytes.h"
#include "foundation/LibrarySymbol.h"
#include "renderer/RendererLog.h"

namespace {

// The library's C interface (the wide-character one), bound once on first use.
struct MediaInfoApi {
    void* (*create)() = nullptr;
    void (*destroy)(void*) = nullptr;
    size_t (*open)(void*, const wchar_t*) = nullptr;
    void (*close)(void*) = nullptr;
    const wchar_t* (*option)(void*, const wchar_t*, const wchar_t*) = nullptr;
    size_t (*count)(void*, int kind, size_t stream) = nullptr;
    const wchar_t* (*get)(void*, int kind, size_t stream, const wchar_t* parameter, int info,
                          int search) = nullptr;
};

// The library's kinds of information: a parameter's value, found by its name.
constexpr int kInfoText = 1;
constexpr int kInfoName = 0;
// Given as the stream number, it makes the count function answer how many streams of a kind there
// are.
constexpr size_t kStreamCount = size_t(-1);

MediaInfoApi loadApi() {
    MediaInfoApi api;
    // The mapping lasts as long as the process, so the bound pointers stay valid although the
    // library's handle is not kept.
    void* library = dlopen("libmediainfo.so.0", RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
    // All or nothing: the chain stops at the first missing function and the half-filled table is
    // dropped below, so testing `create` alone tells whether all can be called.
    const bool bound = library && qv::BindSymbol(library, "MediaInfo_New", api.create) &&
                       qv::BindSymbol(library, "MediaInfo_Delete", api.destroy) &&
                       qv::BindSymbol(library, "MediaInfo_Open", api.open) &&
                       qv::BindSymbol(library, "MediaInfo_Close", api.close) &&
                       qv::BindSymbol(library, "MediaInfo_Option", api.option) &&
                       qv::BindSymbol(library, "MediaInfo_Count_Get", api.count) &&
                       qv::BindSymbol(library, "MediaInfo_Get", api.get);
    if (!bound) {
        RendererLog::write(QStringLiteral("The media information library could not be loaded: %1")
                               .arg(QString::fromLocal8Bit(library ? "a function is missing" : dlerror())));
        return {};
    }
    return api;
}

const MediaInfoApi& mediaInfoApi() {
    static const MediaInfoApi api = loadApi();  // thread-safe once
    return api;
}

// The library takes the name as text: a name that is no UTF-8 text is given as the link of a
// descriptor opened by its bytes.
size_t openByName(const MediaInfoApi& api, void* handle, const QString& file) {
    if (!qv::HoldsKeptBytes(file))
        return api.open(handle, file.toStdWString().c_str());
    const int descriptor = ::open(qv::FileNameBytes(file).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return 0;
    const QString link = QStringLiteral("/proc/self/fd/%1").arg(descriptor);
    // The link leads to the file only while the descriptor is open, so it is closed after the
    // call.
    const size_t opened = api.open(handle, link.toStdWString().c_str());
    ::close(descriptor);
    return opened;
}

}  // namespace

MediaInfoReader::MediaInfoReader() = default;

MediaInfoReader::~MediaInfoReader() {
    close();
}

bool MediaInfoReader::open(const QString& file) {
    // The former file is gone even when the new one cannot be opened.
    close();
    if (!qv::LocalIsFile(file))
        return false;
    const MediaInfoApi& api = mediaInfoApi();
    if (!api.create)
        return false;
    handle_ = api.create();
    if (!handle_)
        return false;
    // Set before the file is opened, as the library gathers its values while opening.
    api.option(handle_, L"Cover_Data", L"base64");
    const size_t opened = openByName(api, handle_, file);
    // The library answers 0 on failure. `file_` is still empty then, so isOpen() stays false.
    if (opened == 0) {
        api.destroy(handle_);
        handle_ = nullptr;
        return false;
    }
    file_ = file;
    return true;
}

void MediaInfoReader::close() {
    if (handle_) {
        const MediaInfoApi& api = mediaInfoApi();
        api.close(handle_);
        api.destroy(handle_);
    }
    handle_ = nullptr;
    file_.clear();
}

QString MediaInfoReader::get(TMIStreamKind kind, int streamIndex, const QString& parameter) const {
    if (!handle_ || kind < pStream_General || kind >= pStream_Max || streamIndex < 0 || parameter.isEmpty())
        return {};
    const MediaInfoApi& api = mediaInfoApi();
    // With two streams of a kind, index 1 is the last one answered.
    if (size_t(streamIndex) >= api.count(handle_, kind, kStreamCount))
        return {};
    const wchar_t* value =
        api.get(handle_, kind, size_t(streamIndex), parameter.toStdWString().c_str(), kInfoText, kInfoName);
    // The text belongs to the library, so it is copied at once.
    return value ? QString::fromWCharArray(value) : QString();
}
