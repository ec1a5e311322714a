/*
 * Puts account screens into a known state in a 375 by 667 window, saves a picture of each and
 * compares single pixels and button texts with fixed values. A test presents a screen, fills it or
 * starts its countdown, then calls shoot and hands the image to pixelAt. The tests with a
 * countdown set the server's reply and address first, because startCountdown waits for the count
 * to begin.
 */
#include "AccountFixture.h"

#include "Screenshot.h"

#include <gtest/gtest.h>

using namespace AccountPaths;

namespace {

// Phone-size pictures of the account screens for people to look at; a few pixels are checked.
class AccountScreenshotTest : public AccountTest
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
        // The picture holds two pixels for each point of the window, so the point (100, 50) is
        // read at pixel (200, 100).
        const QPoint p = widget->mapTo(window.get(), widget->rect().center() + offset);
        return image.pixelColor(p * 2);
    }
    void startCountdown(AccountBaseViewController *screen, int seconds)
    {
        type(screen->phoneTextField(), "13800138000");
        tap(screen->getAuthCodeButton());
        ASSERT_TRUE(TestUtil::waitUntil([&] { return screen->isCountingDown(); }));
        advanceSeconds(seconds);
        // A message still on screen would end up in the picture.
        ProgressHUD::dismiss();
    }
};

} // namespace

TEST_F(AccountScreenshotTest, SignInEmptyAndFilled)
{
    auto *login = present(new LoginViewController);
    QImage empty = shoot("account_login_empty");
    EXPECT_EQ(empty.size(), QSize(750, 1334));
    EXPECT_EQ(pixelAt(empty, login->loginButton(), {-100, 0}), ActionButton::kDisabledColor);
    EXPECT_EQ(pixelAt(empty, login->view(), {0, 300}), QColor(246, 246, 246));
    type(login->phoneTextField(), "13800138000");
    type(login->passwordTextField(), "secret1");
    login->resignKeyboard();
    QImage filled = shoot("account_login_filled");
    EXPECT_EQ(pixelAt(filled, login->loginButton(), {-100, 0}), ActionButton::kEnabledColor);
}

TEST_F(AccountScreenshotTest, RegistrationAndResetWithACountdownRunning)
{
    FakeServer server;
    server.setReply(kAuthCode, ok());
    server.setReply(kResetCode, ok());
    pointAt(server.baseUrl());

    auto *reg = present(new RegisterViewController);
    startCountdown(reg, 12);
    QImage regImage = shoot("account_register_countdown");
    // Twelve of the sixty seconds have passed, which leaves 48.
    EXPECT_EQ(reg->getAuthCodeButton()->text(), "48" + text("user_get_authcode_again"));
    // The waiting code button is light grey, not the ready blue.
    EXPECT_EQ(pixelAt(regImage, reg->getAuthCodeButton(), {0, -10}), QColor(238, 238, 238));
    reg->dismissViewController(false);
    settle();

    auto *reset = new RetrievePasswordViewController;
    // The value is optional, and a null string still sets it: the screen opens with an empty
    // number, and its code button is expected in the ready blue.
    reset->formerAccount = QString();
    present(reset);
    QImage ready = shoot("account_reset_ready");
    EXPECT_EQ(pixelAt(ready, reset->getAuthCodeButton(), {0, -10}), QColor(0, 175, 240));
    startCountdown(reset, 3);
    shoot("account_reset_countdown");
}

TEST_F(AccountScreenshotTest, CombinedSignInAndRegistrationForms)
{
    FakeServer server;
    server.setReply(kAuthCode, ok());
    pointAt(server.baseUrl());

    auto *signIn = new LoginAndRegisterViewController;
    // Set before the screen is presented, since it picks the form: true asks for sign-in, while
    // the screen left at its default further down opens on registration.
    signIn->isLoginOrRegister = true;
    present(signIn);
    QImage signInImage = shoot("account_combined_sign_in");
    const QColor header = pixelAt(signInImage, signIn->view(), {0, -300});
    EXPECT_GT(header.blue(), 180) << qPrintable(header.name()); // the blue header band
    EXPECT_EQ(pixelAt(signInImage, signIn->actionButton(), {-100, 0}), QColor(0, 175, 240));
    signIn->dismissViewController(false);
    settle();

    auto *reg = present(new LoginAndRegisterViewController);
    startCountdown(reg, 5);
    shoot("account_combined_register_countdown");
    EXPECT_EQ(reg->getAuthCodeButton()->text(), "55" + text("user_get_authcode_again"));
}
