// The About box's feedback form and update button, without a main window.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrlQuery>

#include "menus/About.h"

using namespace qv;

// The form must follow the fields as they change, as nothing here asks it to refresh. The last
// case adds just the "@" part to a form that already has a message, so sending must switch from
// disabled to enabled.
TEST(AboutBox, SendNeedsAnAddressWithAtAndAMessage) {
    TfrAbout about({});
    struct Case {
        const char* mail;
        const char* body;
        bool can;
    } cases[] = {
        {"", "", false}, {"a@b", "", false}, {"", "hi", false}, {"nobody", "hi", false}, {"a@b", "hi", true}};
    for (const Case& c : cases) {
        about.msgMail->setText(c.mail);
        about.msgMemo->setPlainText(c.body);
        EXPECT_EQ(about.CanSend(), c.can) << c.mail << " / " << c.body;
        EXPECT_EQ(about.SendLab->isEnabled(), c.can);
    }
}

TEST(AboutBox, FeedbackValuesCannotBreakTheQuery) {
    // Written raw, the & and = in the address would start new query items and the # would end the
    // query. Parsing the result back shows that each value survives whole, with the line break
    // turned into <br>.
    const QUrlQuery q(TfrAbout::FeedbackQuery("a&b=c@x", "line 1\r\nline 2 #&", "4.9.2.2506"));
    EXPECT_EQ(q.queryItemValue("umail", QUrl::FullyDecoded), "a&b=c@x");
    EXPECT_EQ(q.queryItemValue("ubody", QUrl::FullyDecoded), "line 1<br>line 2 #&");
    EXPECT_EQ(q.queryItemValue("usubject", QUrl::FullyDecoded), "Qorvane FEEDBACK");
    EXPECT_EQ(q.queryItemValue("ver"), "4.9.2.2506");
}

TEST(AboutBox, UpdateCheckWithoutAnAddressSaysSoAndChecksNothing) {
    int checks = 0;
    TfrAbout without({});
    // The handler is set on purpose, so a count of zero shows that the box held the call back.
    without.OnCheckUpdates = [&] { ++checks; };
    without.btnCheckUpdates->click();
    EXPECT_EQ(checks, 0);
    EXPECT_FALSE(without.lblUpdate->text().isEmpty());

    TAboutInfo info;
    info.UpdateAddressSet = true;
    TfrAbout with(info);
    with.OnCheckUpdates = [&] { ++checks; };
    with.btnCheckUpdates->click();
    EXPECT_EQ(checks, 1);
}
