#include "installer/ActionArguments.h"

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

TEST(ActionArguments, ReadsActionPropertiesAndRunModes)
{
    QString error;
    const std::optional<SActionRequest> request = ParseActionArguments(
        {"--create-key", "CreatePerInstallValue", "CustomActionData=1", "HELPDIR=/a=b", "EMPTY=", "RUNMODE=6,7"},
        &error);
    ASSERT_TRUE(request) << error.toStdString();
    EXPECT_EQ(request->action, "CreatePerInstallValue");
    EXPECT_TRUE(request->createKey);
    const QList<std::pair<QByteArray, QByteArray>> properties = {
        {"CustomActionData", "1"}, {"HELPDIR", "/a=b"}, {"EMPTY", ""}};
    EXPECT_EQ(request->properties, properties);
    EXPECT_EQ(request->runModes, (QList<int>{6, 7}));

    const std::optional<SActionRequest> plain = ParseActionArguments({"UpdateUIForReboot"}, &error);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->createKey);
    EXPECT_TRUE(plain->properties.isEmpty());
    EXPECT_TRUE(plain->runModes.isEmpty());
}

TEST(ActionArguments, RefusesWhatIsNoRequest)
{
    struct Case
    {
        const char *label;
        QByteArrayList arguments;
        QString reason;
    };
    const Case cases[] = {
        {"nothing", {}, u"no action given"_s},
        {"only_the_option", {"--create-key"}, u"no action given"_s},
        {"unknown_action", {"DeleteInstallIdValues"}, u"unknown action \"DeleteInstallIdValues\""_s},
        {"option_after_action", {"LaunchReadMe", "--create-key"}, u"\"--create-key\" is not NAME=VALUE"_s},
        {"no_name", {"LaunchReadMe", "=x"}, u"\"=x\" is not NAME=VALUE"_s},
        {"bad_run_mode", {"UpdateUIForReboot", "RUNMODE=6,x"}, u"not \"6,x\""_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        QString error;
        EXPECT_FALSE(ParseActionArguments(c.arguments, &error));
        EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
    }
}
