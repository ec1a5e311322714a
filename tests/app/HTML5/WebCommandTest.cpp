/*
 * Tests two pure functions of the web pages and one that depends on configuration.
 * WebCommand::parse() splits a sendtoios: address into name and argument, loginCallback() takes
 * the sign-in address out of such a command, and WebLoadError::platformCode() translates engine
 * error codes. Only the callback tests need the fixture that sets a web host, since a callback is
 * accepted or refused by comparison with it.
 */
#include "TempHome.h"

#include "Controller/HTML5/WebCommand.h"
#include "Network/ServerUtil.h"
#include "ui/WebLoadError.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase
{
    const char *address;
    const char *name;
    const char *argument;
};

class WebCommandParseTest : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(WebCommandParseTest, SplitsIntoCommandAndArgumentWithoutReadingPastTheEnd)
{
    const WebCommand command = WebCommand::parse(GetParam().address);
    EXPECT_EQ(command.name.toStdString(), GetParam().name);
    EXPECT_EQ(command.argument.toStdString(), GetParam().argument);
}

// The argument ends at the next colon: the last row splits into sendtoios, loginOrvane and https,
// and the rest of the address is not part of it. A sign-in address therefore can't be read from
// the argument; loginCallback() has to return it whole, as the tests below require.
INSTANTIATE_TEST_SUITE_P(Addresses, WebCommandParseTest,
                         ::testing::Values(ParseCase{"sendtoios", "", ""}, ParseCase{"sendtoios:", "", ""},
                                           ParseCase{"sendtoios:closeWeb", "closeWeb", ""},
                                           ParseCase{"sendtoios:updateFavState", "updateFavState", ""},
                                           ParseCase{"sendtoios:updateFavState:collected", "updateFavState", "collected"},
                                           ParseCase{"sendtoios:loginOrvane:https://w.example.cn/a?b=c",
                                                     "loginOrvane", "https"}));

struct CallbackCase
{
    const char *name;
    const char *address;
    const char *callback; // "" when none is accepted
};

class LoginCallbackTest : public AppHomeTest, public ::testing::WithParamInterface<CallbackCase>
{
protected:
    void SetUp() override { ServerUtil::setWebHost("https://w.example.cn/"); }
    void TearDown() override { ServerUtil::resetEndpoints(); }
};

TEST_P(LoginCallbackTest, OnlyAnAbsoluteAddressOfTheWebHostIsACallback)
{
    const auto callback = WebCommand::parse(GetParam().address).loginCallback();
    // An empty expectation means no callback. The message dereferences the optional, which is
    // sound because it is evaluated only when the check fails, that is, when a value is present.
    if (std::string(GetParam().callback).empty())
        EXPECT_FALSE(callback.has_value()) << callback->toString().toStdString();
    else {
        // ASSERT rather than EXPECT: the next line dereferences the callback and must not run
        // without one.
        ASSERT_TRUE(callback.has_value());
        EXPECT_EQ(callback->toString().toStdString(), GetParam().callback);
    }
}

// The accepted row keeps its query, ?x=1. The last row, httpfoo, starts with http but has no
// scheme or host, so a mere prefix test would wrongly accept it.
INSTANTIATE_TEST_SUITE_P(
    Addresses, LoginCallbackTest,
    ::testing::Values(
        CallbackCase{"WebHostPage", "sendtoios:loginOrvane:https://w.example.cn/report?x=1",
                     "https://w.example.cn/report?x=1"},
        CallbackCase{"NoHttp", "sendtoios:loginOrvane", ""},
        CallbackCase{"NoHttpButArgument", "sendtoios:loginOrvane:report", ""},
        CallbackCase{"ForeignHost", "sendtoios:loginOrvane:https://elsewhere.example/steal", ""},
        CallbackCase{"LookalikeHost", "sendtoios:loginOrvane:https://w.example.cn.evil.example/a", ""},
        CallbackCase{"UserInfoTrick", "sendtoios:loginOrvane:https://w.example.cn@evil.example/a", ""},
        CallbackCase{"PlainHttpOfTheHost", "sendtoios:loginOrvane:http://w.example.cn/a", ""},
        CallbackCase{"OtherPort", "sendtoios:loginOrvane:https://w.example.cn:8443/a", ""},
        CallbackCase{"Relative", "sendtoios:loginOrvane:httpfoo", ""}),
    [](const ::testing::TestParamInfo<CallbackCase> &info) { return std::string(info.param.name); });

struct ErrorCase
{
    bool stopped;
    int engineCode;
    int platformCode;
};

class WebLoadErrorTest : public ::testing::TestWithParam<ErrorCase>
{
};

TEST_P(WebLoadErrorTest, EngineFailuresMapToThePlatformCodes)
{
    EXPECT_EQ(WebLoadError::platformCode(GetParam().stopped, GetParam().engineCode), GetParam().platformCode);
}

// A stopped load gives -999 whatever the engine code, as the rows with 0 and -3 show; without the
// flag, -3 alone gives the same. Codes may share a result (-7 and -118 both give -1001), and the
// last two rows fall back to -1.
INSTANTIATE_TEST_SUITE_P(Codes, WebLoadErrorTest,
                         ::testing::Values(ErrorCase{true, 0, -999}, ErrorCase{true, -3, -999},
                                           ErrorCase{false, -3, -999}, ErrorCase{false, -7, -1001},
                                           ErrorCase{false, -118, -1001}, ErrorCase{false, -106, -1009},
                                           ErrorCase{false, -105, -1003}, ErrorCase{false, -102, -1004},
                                           ErrorCase{false, -324, -1}, ErrorCase{false, -2, -1}));

} // namespace
