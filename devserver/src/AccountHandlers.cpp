/*
 * Registers the POST routes for SMS codes, registration, sign-in and password reset. Each handler
 * reads and checks its fields, refuses by throwing an ApiError, leaves the stored state to
 * Accounts and wraps the result in an Envelope. Routes that sign a user in end alike: they issue a
 * new token and answer it with the user's data. Checks on the account come before a code is issued
 * or taken, so a request refused by them costs neither.
 */
#include "AccountHandlers.h"

#include "Accounts.h"
#include "ApiError.h"
#include "Envelope.h"
#include "RequestFields.h"
#include "Router.h"

#include <QRegularExpression>

namespace {

// Accepts eleven digits, the first a 1 and the second 3 to 9: "13812345678" passes, "12812345678"
// throws ParameterFormatError.
QString mobile(const RequestFields &f, const QString &name)
{
    const QString value = f.required(name, 32);
    static const QRegularExpression pattern(QStringLiteral("^1[3-9][0-9]{9}$"));
    if (!pattern.match(value).hasMatch())
        throw ApiError{ApiError::ParameterFormatError, QStringLiteral("not a mobile number")};
    return value;
}

// Applied where a password is set, not at sign-in. Both bounds are inclusive, and the size counts
// UTF-16 units, not bytes.
QString password(const RequestFields &f)
{
    const QString value = f.required(QStringLiteral("password"), 64);
    if (value.size() < 6 || value.size() > 18)
        throw ApiError{ApiError::ParameterFormatError, QStringLiteral("the password needs 6 to 18 characters")};
    return value;
}

} // namespace

void AccountHandlers::install(Router &router)
{
    // The handlers run long after install() has returned. They refer to the Accounts object of the
    // context, not to this handler object, so that object must outlive the router's use of them.
    Accounts &accounts = m_ctx.accounts;

    // Serves both purposes: "reg" needs a number without an account, "reset" one that has an
    // account. The purpose is stored with the code, so a code issued for one is not accepted for
    // the other.
    router.post(QStringLiteral("/account/getAuthCode.do"), [&accounts](const RequestFields &f) {
        const QString phone = mobile(f, QStringLiteral("mobile"));
        const QString purpose = f.requiredOneOf(QStringLiteral("authtype"), {QStringLiteral("reg"), QStringLiteral("reset")});
        const bool exists = accounts.userByAccount(phone) != 0;
        if (purpose == QLatin1String("reg") && exists)
            throw ApiError{ApiError::AccountExists, QStringLiteral("该手机号已注册")};
        if (purpose == QLatin1String("reset") && !exists)
            throw ApiError{ApiError::AccountNoExist, QString()};
        accounts.issueAuthCode(phone, purpose);
        return Envelope::ok();
    });

    router.post(QStringLiteral("/account/registerMobile.do"), [&accounts](const RequestFields &f) {
        const QString phone = mobile(f, QStringLiteral("account"));
        const QString pw = password(f);
        const QString code = f.required(QStringLiteral("authCode"), 16);
        if (accounts.userByAccount(phone))
            throw ApiError{ApiError::AccountExists, QStringLiteral("该手机号已注册")};
        // Taking the code uses it up, so it is the last check before the user is created, and a
        // second request with the same code fails here.
        if (!accounts.takeAuthCode(phone, QStringLiteral("reg"), code))
            throw ApiError{ApiError::AuthCodeWrong, QString()};
        const qint64 uid = accounts.createMobileUser(phone, pw);
        return Envelope::ok(accounts.userData(uid, accounts.issueToken(uid)));
    });

    // The fields are not held to the mobile and password formats here; an account that matches no
    // user ends as AccountNoExist in signIn().
    router.post(QStringLiteral("/account/loginMobile.do"), [&accounts](const RequestFields &f) {
        const QString account = f.required(QStringLiteral("account"), 32);
        const QString pw = f.required(QStringLiteral("password"), 64);
        const qint64 uid = accounts.signIn(account, pw);
        return Envelope::ok(accounts.userData(uid, accounts.issueToken(uid)));
    });

    // There is no QQ or Weibo to ask here: the stand-in trusts a well-formed open id and token.
    router.post(QStringLiteral("/account/loginThirdParty.do"), [&accounts](const RequestFields &f) {
        const QString type = f.requiredOneOf(QStringLiteral("type"), {QStringLiteral("qq"), QStringLiteral("weibo")});
        const QString openid = f.required(QStringLiteral("openid"), 128);
        // Called only for its check; the value is not kept.
        f.required(QStringLiteral("accessToken"), 512);
        const qint64 uid = accounts.findOrCreateThirdParty(type, openid);
        return Envelope::ok(accounts.userData(uid, accounts.issueToken(uid)));
    });

    // Does what getAuthCode.do does for "reset", so a code from either route is good for
    // reset_account_pwd.
    router.post(QStringLiteral("/api/account/reset_account_authcode"), [&accounts](const RequestFields &f) {
        const QString phone = mobile(f, QStringLiteral("account"));
        if (!accounts.userByAccount(phone))
            throw ApiError{ApiError::AccountNoExist, QString()};
        accounts.issueAuthCode(phone, QStringLiteral("reset"));
        return Envelope::ok();
    });

    router.post(QStringLiteral("/api/account/reset_account_pwd"), [&accounts](const RequestFields &f) {
        const QString phone = mobile(f, QStringLiteral("account"));
        const QString pw = password(f);
        const QString code = f.required(QStringLiteral("authCode"), 16);
        const qint64 uid = accounts.userByAccount(phone);
        if (!uid)
            throw ApiError{ApiError::AccountNoExist, QString()};
        if (!accounts.takeAuthCode(phone, QStringLiteral("reset"), code))
            throw ApiError{ApiError::AuthCodeWrong, QString()};
        // Setting the password deletes every token of the user, so the token for the answer must
        // be issued after it; the other way round, the client would get a dead one.
        accounts.setPassword(uid, pw);
        return Envelope::ok(accounts.userData(uid, accounts.issueToken(uid)));
    });
}
