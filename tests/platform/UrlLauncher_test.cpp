// The desktop's opener run on a web address: what counts as opened, and what is never handed on.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>

#include "kit/OpenerOnPath.h"
#include "kit/WaitUntil.h"
#include "platform/PlatformLog.h"
#include "platform/UrlLauncher.h"

namespace {

// The answer of one Open; empty while none came.
std::optional<bool> OpenAndWait(const QUrl& url, QObject& context) {
    std::optional<bool> answer;
    XdgUrlLauncher().Open(url, &context, [&answer](bool opened) { answer = opened; });
    // The answer has to come later, from the event loop. A caller may therefore finish its own
    // set-up after Open returns.
    EXPECT_FALSE(answer.has_value()) << "answered inside Open";
    // The result of the wait needs no check of its own: if no answer came, the empty optional
    // equals neither true nor false and the caller's comparison fails.
    WaitUntil([&] { return answer.has_value(); });
    return answer;
}

TEST(UrlLauncher, TheOpenersEndDecides) {
    struct Case {
        const char* What;
        std::optional<int> Exit;  // none: no opener on the PATH
        bool Opened;
    };
    const Case cases[] = {
        {"the desktop opened it", 0, true},
        {"no browser (xdg-open's 3)", 3, false},
        {"the browser failed (xdg-open's 4)", 4, false},
        {"no xdg-open on the PATH", std::nullopt, false},
    };
    // The space and the & show that the address arrives whole and encoded: the opener must be
    // given "two%20words", with the & still in place.
    const QUrl address("https://qorvane.org/help/en/?a=1&b=two words");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        OpenerOnPath opener(c.Exit);
        QObject context;
        EXPECT_EQ(OpenAndWait(address, context), std::optional<bool>(c.Opened));
        // Without an opener nothing could note down an address, so there is none to compare.
        if (c.Exit) {
            EXPECT_EQ(opener.GivenAddress(), address.toString(QUrl::FullyEncoded).toUtf8());
        }
    }
}

TEST(UrlLauncher, OnlyWebAddressesAreHandedOn) {
    OpenerOnPath opener(0);
    // "-x" has no scheme at all, and a command line would take it for an option. Each of these
    // must be answered with false, not with silence.
    for (const char* address : {"file:///etc/passwd", "mailto:a@b.c", "javascript:alert(1)", "-x"}) {
        SCOPED_TRACE(address);
        QObject context;
        EXPECT_EQ(OpenAndWait(QUrl(address), context), std::optional<bool>(false));
        EXPECT_TRUE(opener.GivenAddress().isEmpty());
    }
}

// The answer never reaches a caller that has gone meanwhile.
TEST(UrlLauncher, AGoneCallerGetsNoAnswer) {
    // Ending with 4 makes the launcher write a log line, the only sign left that the opener has
    // finished once the caller is gone.
    OpenerOnPath opener(4);
    QStringList lines;
    SetPlatformLogSink([&lines](const QString& line) { lines << line; });
    bool answered = false;
    auto context = std::make_unique<QObject>();
    XdgUrlLauncher().Open(QUrl("https://qorvane.org/help/"), context.get(), [&](bool) { answered = true; });
    // No events have run since Open, so the caller is certainly gone before an answer could be
    // delivered.
    context.reset();
    EXPECT_TRUE(WaitUntil([&] { return lines.filter("xdg-open ended with 4").size() == 1; }));
    // Gives an answer still waiting in the queue its chance to arrive before the flag is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(answered);
    // The sink refers to the local list of lines and must not outlive it.
    SetPlatformLogSink({});
}

}  // namespace
