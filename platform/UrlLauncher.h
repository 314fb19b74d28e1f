#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>

#include "platform/PlatformService.h"

// Hands a web address to the desktop, which opens it in the user's browser, and tells whether it did.
class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    // `done` gets true once the desktop took the address, false when it could not open it. It runs later,
    // on the thread of `context`, and never once `context` is gone. Only http and https addresses are
    // handed on; any other is refused.
    virtual void Open(const QUrl& url, QObject* context, std::function<void(bool opened)> done) = 0;
};

// Runs "xdg-open" from the PATH on the address and watches how it ends: none on the PATH, one that cannot
// start, and one that ends with an error (no browser, a browser that failed) are failures. An opener still
// running when the program ends is left to run.
class XdgUrlLauncher : public UrlLauncher {
public:
    void Open(const QUrl& url, QObject* context, std::function<void(bool opened)> done) override;
};

// Records the addresses and answers with Result.
class FakeUrlLauncher : public UrlLauncher {
public:
    QList<QUrl> Opened;
    bool Result = true;
    void Open(const QUrl& url, QObject* context, std::function<void(bool opened)> done) override {
        Opened << url;
        QMetaObject::invokeMethod(
            context, [done, result = Result] { done(result); }, Qt::QueuedConnection);
    }
};

using UrlLauncherService = PlatformService<UrlLauncher, XdgUrlLauncher>;
