/*
 * Checks where an address leads: to an in-app page, to the system browser or nowhere. Each table
 * row is classified by destinationOf() and then passed to open() while SystemURLOpener records
 * what it is handed. The web host and the recording switch are shared static state, so SetUp()
 * sets both before every row and TearDown() undoes them.
 */
#include "TempHome.h"

#include "Controller/HTML5/ServerAddressOpener.h"
#include "Network/ServerUtil.h"
#include "foundation/SystemURLOpener.h"

#include <gtest/gtest.h>

namespace {

using Destination = ServerAddressOpener::Destination;

struct AddressCase
{
    const char *name;
    const char *address;
    Destination destination;
};

class ServerAddressOpenerTest : public AppHomeTest, public ::testing::WithParamInterface<AddressCase>
{
protected:
    void SetUp() override
    {
        ServerUtil::setWebHost("https://w.example.cn/");
        SystemURLOpener::setRecordingForTesting(true);
    }
    void TearDown() override
    {
        SystemURLOpener::setRecordingForTesting(false);
        ServerUtil::resetEndpoints();
    }
};

TEST_P(ServerAddressOpenerTest, OnlyTheWebHostOpensInsideOtherWebAddressesInTheBrowserTheRestNowhere)
{
    const AddressCase &c = GetParam();
    EXPECT_EQ(ServerAddressOpener::destinationOf(QString::fromUtf8(c.address)), c.destination);
    // Without a navigation stack nothing is pushed; only the browser is ever handed the address.
    const Destination opened = ServerAddressOpener::open(QString::fromUtf8(c.address), nullptr);
    // In-app and refused rows expect an empty URL here, so an address left over from an earlier
    // row would fail them.
    const QUrl handed = SystemURLOpener::lastOpenedURLForTesting();
    if (c.destination == Destination::SystemBrowser) {
        EXPECT_EQ(opened, Destination::SystemBrowser);
        EXPECT_EQ(handed, QUrl(QString::fromUtf8(c.address).trimmed()));
    } else {
        // Covers the in-app rows too: WebHostPage is classified InAppPage above, yet open()
        // returns Refused for it because the stack is null.
        EXPECT_EQ(opened, Destination::Refused);
        EXPECT_TRUE(handed.isEmpty()) << handed.toString().toStdString();
    }
}

// Scheme, host and port must all match for an in-app page, so port 8443 of the same host goes to
// the browser. In UserInfoTrick everything before the @ is user info, which makes evil.example the
// host. The first field becomes the test's name and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Addresses, ServerAddressOpenerTest,
    ::testing::Values(
        AddressCase{"WebHostPage", "https://w.example.cn/school/100", Destination::InAppPage},
        AddressCase{"WebHostUpperCaseScheme", "HTTPS://W.EXAMPLE.CN/school/100?a=1", Destination::InAppPage},
        AddressCase{"WebHostWithSpaces", "  https://w.example.cn/major/7 ", Destination::InAppPage},
        AddressCase{"ForeignHost", "https://elsewhere.example/school/100", Destination::SystemBrowser},
        AddressCase{"LookalikeHost", "https://w.example.cn.evil.example/a", Destination::SystemBrowser},
        AddressCase{"UserInfoTrick", "https://w.example.cn@evil.example/a", Destination::SystemBrowser},
        AddressCase{"PlainHttpOfTheHost", "http://w.example.cn/a", Destination::SystemBrowser},
        AddressCase{"OtherPort", "https://w.example.cn:8443/a", Destination::SystemBrowser},
        AddressCase{"Script", "javascript:alert(1)", Destination::Refused},
        AddressCase{"LocalFile", "file:///etc/passwd", Destination::Refused},
        AddressCase{"PageCommand", "sendtoios:closeWeb", Destination::Refused},
        AddressCase{"Relative", "school/100", Destination::Refused},
        AddressCase{"NoHost", "https:///school", Destination::Refused},
        AddressCase{"Empty", "", Destination::Refused}),
    [](const ::testing::TestParamInfo<AddressCase> &info) { return std::string(info.param.name); });

} // namespace
