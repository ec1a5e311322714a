/*
 * Checks which fields WebPageDecoration puts on a web address and how it encodes them. The track
 * and province reach decorate() through the stored user and app settings, not as arguments, so a
 * test calls store() first and then passes the address alone. The parameterised cases keep one
 * pair of settings and vary the address. The settings tests keep one address and vary what is
 * stored, and the last test asks queryHasKey() directly.
 */
#include "TempHome.h"

#include "Controller/HTML5/WebPageDecoration.h"
#include "Util/ToolsUtil.h"

#include <gtest/gtest.h>

namespace {

struct DecorationCase
{
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char *name;
    const char *address;
    // The whole address, so the order of the fields is checked along with their values.
    const char *expected;
};

class WebPageDecorationTest : public AppHomeTest, public ::testing::WithParamInterface<DecorationCase>
{
protected:
    // An invalid QVariant leaves its setting as it was. Each map is read, changed and saved whole,
    // so the other settings survive.
    static void store(const QVariant &track, const QVariant &province)
    {
        QVariantMap user = ToolsUtil::getUserConfig();
        if (track.isValid())
            user.insert("user_wenli", track);
        ToolsUtil::saveUserConfigToNSUserDefaults(user);
        QVariantMap app = ToolsUtil::getAppConfig();
        if (province.isValid())
            app.insert("current_location", province);
        ToolsUtil::saveAppConfigToNSUserDefaults(app);
    }
};

// Track "li", province 湖北 (encoded %E6%B9%96%E5%8C%97).
TEST_P(WebPageDecorationTest, AddsTrackProvinceAndHistoryFlagOnce)
{
    store("li", QString::fromUtf8("湖北"));
    EXPECT_EQ(WebPageDecoration::decorate(GetParam().address).toStdString(), GetParam().expected);
}

// WlIsAKey shows the rule for a field already there: wl=wen stays, no wl=li joins it, and the
// other two fields are still added.
INSTANTIATE_TEST_SUITE_P(
    Addresses, WebPageDecorationTest,
    ::testing::Values(
        DecorationCase{"NoQuery", "https://w.example.cn/tools/a",
                       "https://w.example.cn/tools/a?wl=li&loc_name=%E6%B9%96%E5%8C%97&clear_visit_history=true"},
        DecorationCase{"WithQuery", "https://w.example.cn/tools/a?score=600",
                       "https://w.example.cn/tools/a?score=600&wl=li&loc_name=%E6%B9%96%E5%8C%97&clear_visit_history=true"},
        DecorationCase{"WlIsAKey", "https://w.example.cn/tools/a?wl=wen",
                       "https://w.example.cn/tools/a?wl=wen&loc_name=%E6%B9%96%E5%8C%97&clear_visit_history=true"},
        // "wl" inside a path, a host or another key's value is not the track's key.
        DecorationCase{"WlInPath", "https://w.example.cn/bowl/a?x=owl",
                       "https://w.example.cn/bowl/a?x=owl&wl=li&loc_name=%E6%B9%96%E5%8C%97&clear_visit_history=true"},
        DecorationCase{"WlPrefixKey", "https://w.example.cn/a?wlx=1",
                       "https://w.example.cn/a?wlx=1&wl=li&loc_name=%E6%B9%96%E5%8C%97&clear_visit_history=true"},
        // Values that arrived encoded stay as they are (no %25).
        DecorationCase{"AlreadyEncoded", "https://w.example.cn/a?name=%E5%8C%97%E4%BA%AC&q=a%26b",
                       "https://w.example.cn/a?name=%E5%8C%97%E4%BA%AC&q=a%26b&wl=li&loc_name=%E6%B9%96%E5%8C%97"
                       "&clear_visit_history=true"},
        DecorationCase{"FragmentStaysLast", "https://w.example.cn/a#top",
                       "https://w.example.cn/a?wl=li&loc_name=%E6%B9%96%E5%8C%97&clear_visit_history=true#top"},
        DecorationCase{"TrailingQuestionMark", "https://w.example.cn/a?",
                       "https://w.example.cn/a?wl=li&loc_name=%E6%B9%96%E5%8C%97&clear_visit_history=true"}),
    [](const ::testing::TestParamInfo<DecorationCase> &info) { return std::string(info.param.name); });

// Tests without a parameter need a suite of their own; store() is inherited, but GetParam() would
// abort here.
class WebPageDecorationSettingsTest : public WebPageDecorationTest
{
};

TEST_F(WebPageDecorationSettingsTest, SettingsNotStoredAddNoNullText)
{
    // With nothing stored, wl is left out altogether, while loc_name stays with an empty value.
    const QString decorated = WebPageDecoration::decorate("https://w.example.cn/a");
    EXPECT_FALSE(decorated.contains("null")) << decorated.toStdString();
    EXPECT_EQ(decorated, "https://w.example.cn/a?loc_name=&clear_visit_history=true");
}

TEST_F(WebPageDecorationSettingsTest, ValuesWithDelimitersCannotAddFields)
{
    // A raw & would start a field named admin, and a raw # would turn the rest into a fragment, so
    // they must arrive as %26 and %23.
    store("li&admin=1", QString::fromUtf8("北京#x"));
    EXPECT_EQ(WebPageDecoration::decorate("https://w.example.cn/a"),
              "https://w.example.cn/a?wl=li%26admin%3D1&loc_name=%E5%8C%97%E4%BA%AC%23x&clear_visit_history=true");
}

TEST_F(WebPageDecorationSettingsTest, QueryKeyLookupIsExact)
{
    EXPECT_TRUE(WebPageDecoration::queryHasKey("a=1&wl=li", "wl"));
    EXPECT_TRUE(WebPageDecoration::queryHasKey("wl", "wl"));
    // %6C is an encoded l, so keys are compared after decoding.
    EXPECT_TRUE(WebPageDecoration::queryHasKey("w%6C=1", "wl"));
    EXPECT_FALSE(WebPageDecoration::queryHasKey("bowl=1&x=wl", "wl"));
    EXPECT_FALSE(WebPageDecoration::queryHasKey("", "wl"));
}

} // namespace
