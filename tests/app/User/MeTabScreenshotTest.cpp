#include "MeTabFixture.h"

#include "Controller/User/DevConfigViewController.h"
#include "Screenshot.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

// Phone-size pictures of the me tab, settings and feedback for people to look at; a few pixels checked.
class MeTabScreenshotTest : public MeTabTest
{
protected:
    QImage shoot(const QString &name)
    {
        settle();
        EXPECT_EQ(window->size(), QSize(375, 667));
        return Screenshot::save(window.get(), name);
    }
    QColor pixelAt(const QImage &image, QWidget *widget, QPoint offset = {})
    {
        const QPoint p = widget->mapTo(window.get(), widget->rect().center() + offset);
        return image.pixelColor(p * 2);
    }
};

} // namespace

TEST_F(MeTabScreenshotTest, MeTabSignedOutAndSignedIn)
{
    Clock::ScopedNow clock(QDateTime(QDate(2027, 1, 15), QTime(8, 0)));
    auto *tab = showMeTab();
    QImage out = shoot("me_tab_signed_out");
    EXPECT_EQ(out.size(), QSize(750, 1334));
    // The header is blue beside the sign-in button.
    EXPECT_EQ(pixelAt(out, tab->loginButton(), {0, -25}), QColor(0, 175, 240));

    signInStored();
    setUser("user_userLogo", "file:///etc/passwd");
    setUser("user_wenli", "wen");
    setUser("user_last_score", "612");
    QVariantMap app = ToolsUtil::getAppConfig();
    app.insert("current_location", "江苏");
    ToolsUtil::saveAppConfigToNSUserDefaults(app);
    QVariantMap u = ToolsUtil::getUserConfig();
    u.insert("user_collect_sch_count", "3");
    u.insert("user_collect_major_count", "0");
    u.insert("user_collect_scjmaj_count", "12");
    u.insert("user_collect_job_count", "1");
    ToolsUtil::saveUserConfigToNSUserDefaults(u);
    tab = showMeTab();
    QImage in = shoot("me_tab_signed_in");
    EXPECT_EQ(tab->nicknameLabel()->text(), "13800138000");
    EXPECT_EQ(pixelAt(in, tab->itemTableView(), {0, 200}).rgb() != QColor(0, 175, 240).rgb(), true);
}

TEST_F(MeTabScreenshotTest, SettingsSignedInAndFeedbackWithText)
{
    signInStored();
    auto *tab = showMeTab();
    tapRow(tab->itemTableView(), 1, 0);
    auto *settings = pushedTop<SettingViewController>();
    ASSERT_NE(settings, nullptr);
    QImage image = shoot("settings_signed_in");
    EXPECT_EQ(settings->itemTableView()->numberOfRows(0), 4);
    rootNav->popViewController(false);
    settle();

    tapRow(tab->itemTableView(), 2, 0);
    auto *feedback = pushedTop<FeedbackViewController>();
    ASSERT_NE(feedback, nullptr);
    QImage empty = shoot("feedback_empty");
    EXPECT_EQ(pixelAt(empty, feedback->contentTextView(), {0, 40}), QColor(Qt::white));
    type(feedback->contactTextField(), "13800138000");
    feedback->contentTextView()->setFocus();
    feedback->contentTextView()->insertPlainText(QStringLiteral("希望增加更多院校的录取数据"));
    feedback->gotoReleaseKeyboard();
    shoot("feedback_filled");
    EXPECT_TRUE(feedback->contentPlaceholderLabel->text().isEmpty());

    auto *dev = new DevConfigViewController;
    rootNav->pushViewController(dev, false);
    shoot("dev_config");
}
