// A table case for one settings page: what the preferences hold, what the user changes on the page,
// and what the preferences hold once the page applied.
#pragma once

#include <gtest/gtest.h>

#include <QList>
#include <functional>
#include <utility>

#include "FakeConfigHost.h"

namespace qv {

template <class Page>
struct TPageCase {
    const char* Name;
    QList<std::pair<const char*, const char*>> Stored;
    std::function<void(Page&)> Change;
    QList<std::pair<const char*, const char*>> Expected;
};

// Makes the page over `host` with the case's stored values, runs its change, applies it, and checks
// the stored values the case expects.
template <class Page>
void ApplyPageCase(const TPageCase<Page>& c, FakeConfigHost& host) {
    for (const auto& [key, value] : c.Stored)
        host.Prefs().WriteString(key, value);
    TConfigState state;
    Page page(host, state);
    page.Create();
    if (c.Change)
        c.Change(page);
    page.ApplyChanges();
    for (const auto& [key, value] : c.Expected)
        EXPECT_EQ(host.Prefs().ReadString(key), value) << c.Name << ": " << key;
}

}  // namespace qv
