#pragma once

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
class Accounts
{
public:
    explicit Accounts(Database &db);

    // Makes a new code for the mobile and purpose ("reg" or "reset"), prints it, and answers it.
    QString issueAuthCode(const QString &mobile, const QString &purpose);
    // True when the code is the live one; a matching code is used up, and so is one guessed wrong too often.
    bool takeAuthCode(const QString &mobile, const QString &purpose, const QString &code);

    qint64 userByAccount(const QString &account) const;
    qint64 createMobileUser(const QString &account, const QString &password);
    qint64 findOrCreateThirdParty(const QString &type, const QString &openid);
    bool checkPassword(qint64 uid, const QString &password) const;
    // Sets a new password and ends every session of the user.
    void setPassword(qint64 uid, const QString &password);

    QString issueToken(qint64 uid);
    // The user of the request's "token"; throws ApiError 11004 when it is missing or not a live token.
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
    mutable std::mutex m_codesMutex;
    QHash<QString, AuthCode> m_codes; // key: purpose + ':' + mobile
};
