#pragma once

#include "AttemptLimiter.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QString>

#include <mutex>

class Database;
class RequestFields;

// Accounts, their hashed passwords, sign-in tokens (kept as digests) and the SMS codes, which go to this
// server's console instead of a phone and stay valid for five minutes or until a few wrong guesses.
// Like a real service it limits what can be tried per number: kMaxCodesPerHour SMS codes an hour and
// kMaxWrongPasswords wrong passwords in a quarter of an hour. A token lives tokenLifetimeSecs.
class Accounts
{
public:
    static constexpr int kMaxCodesPerHour = 5;
    static constexpr int kMaxWrongPasswords = 10;
    static constexpr qint64 kWrongPasswordWindowSecs = 15 * 60;
    static constexpr qint64 kDefaultTokenLifetimeSecs = 30LL * 24 * 3600;

    explicit Accounts(Database &db, qint64 tokenLifetimeSecs = kDefaultTokenLifetimeSecs);

    // How long a new SMS code stays valid (five minutes unless the command line says otherwise).
    void setAuthCodeLifetimeSecs(int secs);

    // Makes a new code for the mobile and purpose ("reg" or "reset"), prints it, and answers it. Throws
    // ApiError TooManyAuthCodes once the number had its codes for the hour.
    QString issueAuthCode(const QString &mobile, const QString &purpose);
    // True when the code is the live one; a matching code is used up, and so is one guessed wrong too often.
    bool takeAuthCode(const QString &mobile, const QString &purpose, const QString &code);

    qint64 userByAccount(const QString &account) const;
    qint64 createMobileUser(const QString &account, const QString &password);
    qint64 findOrCreateThirdParty(const QString &type, const QString &openid);
    bool checkPassword(qint64 uid, const QString &password) const;
    // The user of a mobile sign-in; throws AccountNoExist, TooManyWrongPasswords (while the number is
    // locked out, whatever the password) or PasswordWrong (counted towards the lock-out).
    qint64 signIn(const QString &account, const QString &password);
    // Sets a new password and ends every session of the user.
    void setPassword(qint64 uid, const QString &password);

    QString issueToken(qint64 uid);
    // Ends the session of the request's "token"; throws ApiError 11004 when it is not a live token.
    void revokeToken(const RequestFields &fields);
    // The user of the request's "token"; throws ApiError 11004 when it is missing, unknown or older than
    // the token lifetime (an expired token is deleted).
    qint64 requireUser(const RequestFields &fields) const;
    // The user when a token is given, 0 when none is; a given but unknown token still throws 11004.
    qint64 optionalUser(const RequestFields &fields) const;

    // The signed-in user's answer data: uid, token, nickName, userLogo, gender.
    QJsonObject userData(qint64 uid, const QString &token) const;

private:
    struct AuthCode
    {
        QString code;
        QDateTime expires;
        int wrongGuesses = 0;
    };

    static QByteArray passwordHash(const QString &password, const QByteArray &salt);
    static QString tokenDigest(const QString &token);

    Database &m_db;
    const qint64 m_tokenLifetimeSecs;
    AttemptLimiter m_codeRequests{kMaxCodesPerHour, 3600};
    AttemptLimiter m_wrongPasswords{kMaxWrongPasswords, kWrongPasswordWindowSecs};
    int m_codeLifetimeSecs;
    mutable std::mutex m_codesMutex;
    QHash<QString, AuthCode> m_codes; // key: purpose + ':' + mobile
};
