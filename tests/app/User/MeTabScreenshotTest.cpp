/*
 * Draws the me tab, settings, feedback and developer screens in a 375 by 667 window and saves a
 * picture of each. The pictures have twice the window's resolution, so window coordinates are
 * doubled before a pixel is read. Where the countdown matters the clock is held at a fixed time,
 * which must be set before the screen is built.
 */
#include "MeTabFixture.h"

#include "Controller/User/DevConfigViewController.h"
#include "Screenshot.h"
#include "ui/AttributedLabel.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPlainTextEdit>

#include <climits>

#include <gtest/gtest.h>

namespace {

// Phone-size pictures of the me tab, settings and feedback for people to look at; a few pixels checked.
class MeTabScreenshotTest : public MeTabTest
{
protected:
    QImage shoot(const QString &name)
    {
        settle();
        // An EXPECT rather than an ASSERT, which cannot be used in a function that returns a
        // value; the picture is saved even when the size is wrong.
        EXPECT_EQ(window->size(), QSize(375, 667));
        return Screenshot::save(window.get(), name);
    }
    QColor pixelAt(const QImage &image, QWidget *widget, QPoint offset = {})
    {
        // The offset counts from the widget's centre in window units. A point at (100, 50) in the
        // window is read at (200, 100) in the picture.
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
    // Replaces the web address stored by signInStored(), so it has to come after that call.
    setUser("user_userLogo", "file:///etc/passwd");
    setUser("user_wenli", "wen");
    setUser("user_last_score", "612");
    QVariantMap app = ToolsUtil::getAppConfig();
    app.insert("current_location", "江苏");
    ToolsUtil::saveAppConfigToNSUserDefaults(app);
    // Read only now, after the setUser() calls, because the whole map is written back and an
    // earlier copy would carry older values.
    QVariantMap u = ToolsUtil::getUserConfig();
    u.insert("user_collect_sch_count", "3");
    u.insert("user_collect_major_count", "0");
    u.insert("user_collect_scjmaj_count", "12");
    u.insert("user_collect_job_count", "1");
    ToolsUtil::saveUserConfigToNSUserDefaults(u);
    // The stored values are shown by a fresh screen; the signed-out one is replaced, so tab is
    // assigned again.
    tab = showMeTab();
    QImage in = shoot("me_tab_signed_in");
    EXPECT_EQ(tab->nicknameLabel()->text(), "13800138000");
    EXPECT_EQ(pixelAt(in, tab->rowsView(), {0, 200}).rgb() != QColor(0, 175, 240).rgb(), true);
}

// The countdown's words are bold 13 pixels at 0.6 white, the days bold 15 pixels at 0.8 white:
// pixels of the phone's screen, not points. Read from the header as drawn.
TEST_F(MeTabScreenshotTest, CountdownWordsAndDaysAreDrawnAtTheirPixelSizes)
{
    // Fixes the expected number: 19 days left in December, 151 from January to May and 7 in June
    // make 177, the count up to 7 June 2027.
    Clock::ScopedNow clock(QDateTime(QDate(2026, 12, 12), QTime(0, 0)));
    auto *tab = showMeTab();
    const QImage shot = shoot("me_tab_countdown");
    const AttributedString &text = tab->countdownRuns();
    const QRectF frame = tab->countdownFrame();
    const QString days = QStringLiteral("177");
    const int at = int(text.string().indexOf(days));
    // Rejects both -1, when the number is missing, and 0, since the measurements below need words
    // in front of it.
    ASSERT_GT(at, 0);
    // Samples the first character, the first and last digit of 177 and the last character, so a
    // run that ends too early or too late is noticed. The alphas are the shares of 255: 0.6 gives
    // 153 and 0.8 gives 204.
    const struct
    {
        int position;
        int pixels;
        int alpha;
    } runs[] = {{0, 13, 153}, {at, 15, 204}, {at + 2, 15, 204}, {int(text.length()) - 1, 13, 153}};
    for (const auto &r : runs) {
        SCOPED_TRACE(r.position);
        EXPECT_EQ(QFontInfo(text.fontAt(r.position)).pixelSize(), r.pixels);
        EXPECT_TRUE(text.fontAt(r.position).bold());
        EXPECT_EQ(text.colorAt(r.position), QColor(255, 255, 255, r.alpha));
    }

    // The ink of the words before the days and of the days themselves, in the strip over the header.
    const QFontMetricsF words(text.fontAt(0));
    // The words before the number span 0 to daysLeft and the digits the next daysWidth, both
    // measured from the left edge of the frame with the font each is drawn in.
    const qreal daysLeft = words.horizontalAdvance(text.string().left(at));
    const qreal daysWidth = QFontMetricsF(text.fontAt(at)).horizontalAdvance(days);
    const QPoint origin = tab->countdownStrip()->mapTo(window.get(), frame.topLeft().toPoint());
    // Gives the height of the drawn text between two x positions, in window units: picture rows 40
    // to 63 are 24 rows, so 12. The header's blue has no red, while white at 0.6 over it has about
    // 153, so a limit of 100 parts text from background and leaves out faint edges.
    const auto ink = [&](qreal from, qreal to) {
        // Start values that leave bottom below top when no pixel matches; the result is then 0,
        // which fails the lower limits below.
        int top = INT_MAX, bottom = -1;
        for (int y = origin.y() * 2; y < (origin.y() + frame.height()) * 2; ++y)
            for (int x = qRound((origin.x() + from) * 2); x < qRound((origin.x() + to) * 2); ++x)
                if (shot.pixelColor(x, y).red() > 100) { // white text over blue
                    top = qMin(top, y);
                    bottom = qMax(bottom, y);
                }
        return bottom < top ? 0.0 : (bottom - top + 1) / 2.0;
    };
    const qreal wordsInk = ink(0, daysLeft);
    const qreal daysInk = ink(daysLeft, daysLeft + daysWidth);
    EXPECT_GT(wordsInk, 10);
    EXPECT_LE(wordsInk, 13.5) << "13 pixels, not 13 points";
    EXPECT_GT(daysInk, 9);
    EXPECT_LE(daysInk, 12) << "digits of 15 pixels, not 15 points";
}

TEST_F(MeTabScreenshotTest, SettingsSignedInAndFeedbackWithText)
{
    signInStored();
    auto *tab = showMeTab();
    tapRow(tab->rowsView(), UserMainViewController::SettingsRow);
    auto *settings = pushedTop<SettingViewController>();
    ASSERT_NE(settings, nullptr);
    QImage image = shoot("settings_signed_in");
    EXPECT_EQ(settings->rowsView()->rowCount(), 4);
    // The feedback row belongs to the me tab, so settings must be off the stack before it is
    // tapped.
    rootNav->popViewController(false);
    settle();

    tapRow(tab->rowsView(), UserMainViewController::FeedbackRow);
    auto *feedback = pushedTop<FeedbackViewController>();
    ASSERT_NE(feedback, nullptr);
    QImage empty = shoot("feedback_empty");
    EXPECT_EQ(pixelAt(empty, feedback->contentTextView(), {0, 40}), QColor(Qt::white));
    type(feedback->contactTextField(), "13800138000");
    feedback->contentTextView()->setFocus();
    feedback->contentTextView()->insertPlainText(QStringLiteral("希望增加更多院校的录取数据"));
    feedback->gotoReleaseKeyboard();
    shoot("feedback_filled");
    // The placeholder gives way by having its text emptied, so the text is checked and not the
    // label's visibility.
    EXPECT_TRUE(feedback->contentPlaceholderLabel->text().isEmpty());

    // Pushed directly on top of the feedback screen, without tapping a row to reach it.
    auto *dev = new DevConfigViewController;
    rootNav->pushViewController(dev, false);
    shoot("dev_config");
}
