#include "installer/SessionProperties.h"

#include <gtest/gtest.h>

#include "platform/msi/MsiPropertySession.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

TEST(SessionProperties, ReadsWhatFitsTheBufferAndNothingLonger)
{
    struct Case
    {
        const char *label;
        QByteArray stored; // empty: not set
        std::optional<QString> read;
    };
    const QByteArray longest(PROPERTY_BUFFER_SIZE - 1, 'a');
    const Case cases[] = {
        {"fits", "/opt/quillestra", u"/opt/quillestra"_s},
        {"longest_that_fits", longest, QString::fromLatin1(longest)},
        {"one_too_long_counts_as_not_read", longest + 'a', std::nullopt},
        {"not_set_reads_empty", {}, QString()},
        {"system_encoding", "/home/m\xc3\xbcller", u"/home/m\u00fcller"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        CMsiPropertySession session;
        if (!c.stored.isEmpty())
            session.SetProperty("HELPDIR", c.stored);
        EXPECT_EQ(GetSessionProperty(session.Handle(), "HELPDIR"), c.read);
    }
    EXPECT_EQ(GetSessionProperty(nullptr, "HELPDIR"), std::nullopt);
}

TEST(SessionProperties, SetsPropertiesAndAsksForRunModes)
{
    CMsiPropertySession session;
    session.SetProperty("LAUNCHPROGRAM", "1");
    session.SetModeOn(MsiRunMode::MSIRUNMODE_REBOOTNOW);

    SetSessionProperty(session.Handle(), "LAUNCHPROGRAM", QString());
    EXPECT_EQ(GetSessionProperty(session.Handle(), "LAUNCHPROGRAM"), QString());
    EXPECT_TRUE(IsSessionModeOn(session.Handle(), MsiRunMode::MSIRUNMODE_REBOOTNOW));
    EXPECT_FALSE(IsSessionModeOn(session.Handle(), MsiRunMode::MSIRUNMODE_REBOOTATEND));
    EXPECT_FALSE(IsSessionModeOn(nullptr, MsiRunMode::MSIRUNMODE_REBOOTNOW));
    SetSessionProperty(nullptr, "LAUNCHPROGRAM", u"1"_s); // no session: nothing happens
}
