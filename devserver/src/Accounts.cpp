/*
 * Keeps users, password hashes and token digests in the database, and SMS codes and attempt counts
 * in memory, so the latter are gone after a restart. A code is issued for a number and purpose,
 * then taken once. Sign-in checks the lock-out and the password; a token issued for the resulting
 * uid is what requireUser() later turns back into that uid. Throughout, uid 0 means no user. The
 * code table is shared between requests and is touched only under m_codesMutex.
 */
#include "Accounts.h"

#include "ApiError.h"
#include "Database.h"
#include "RequestFields.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <iostream>

namespace {

constexpr int kCodeLifetimeSecs = 5 * 60;
// Six digits are guessed in reach of a loopback client unless wrong tries end the code.
constexpr int kMaxWrongGuesses = 5;
// The count is not stored with the users, so changing it makes every existing password hash stop
// matching.
constexpr int kHashRounds = 20000;

// Draws from the operating system's generator, not a seeded one, because the bytes become salts
// and tokens.
QByteArray randomBytes(int n)
{
    QByteArray bytes(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i)
        bytes[i] = char(QRandomGenerator::system()->bounded(256));
    return bytes;
}

// Local time without an offset, used for the created column of users; token times use nowUtc().
QString now()
{
    return QDateTime::currentDateTime().toString(Qt::ISODate);
}

// Token times are kept in UTC ("...Z"); a time without an offset (older databases) reads as local time.
QString nowUtc()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

} // namespace

Accounts::Accounts(Database &db, qint64 tokenLifetimeSecs)
    : m_db(db), m_tokenLifetimeSecs(tokenLifetimeSecs), m_codeLifetimeSecs(kCodeLifetimeSecs)
{
}

// Affects only codes issued from now on, since each code stores its own expiry time.
void Accounts::setAuthCodeLifetimeSecs(int secs)
{
    m_codeLifetimeSecs = secs;
}

QString Accounts::issueAuthCode(const QString &mobile, const QString &purpose)
{
    // The allowance is per number, so "reg" and "reset" codes draw on the same five an hour.
    if (!m_codeRequests.take(mobile))
        throw ApiError{ApiError::TooManyAuthCodes, QStringLiteral("获取验证码过于频繁，请一小时后再试")};
    // Padded with zeros to six digits: 4217 becomes "004217".
    const QString code = QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0'));
    {
        std::lock_guard lock(m_codesMutex);
        // Replaces an earlier code for the same number and purpose, so only the latest one works,
        // and its wrong guesses start again at 0.
        m_codes.insert(purpose + u':' + mobile, {code, QDateTime::currentDateTimeUtc().addSecs(m_codeLifetimeSecs), 0});
    }
    // This console stands in for the phone.
    std::cout << "SMS code for " << mobile.toStdString() << ": " << code.toStdString() << std::endl;
    return code;
}

bool Accounts::takeAuthCode(const QString &mobile, const QString &purpose, const QString &code)
{
    // Held for the whole check, so two requests with the same code cannot both succeed.
    std::lock_guard lock(m_codesMutex);
    const QString key = purpose + u':' + mobile;
    const auto it = m_codes.find(key);
    if (it == m_codes.end())
        return false;
    // A code is dead from the very second it expires; with a lifetime of 0 it could never be
    // taken.
    if (it->expires <= QDateTime::currentDateTimeUtc()) {
        m_codes.erase(it);
        return false;
    }
    if (it->code != code) {
        // The fifth wrong guess removes the code, after which even the right digits fail and a new
        // code is needed.
        if (++it->wrongGuesses >= kMaxWrongGuesses)
            m_codes.erase(it);
        return false;
    }
    m_codes.remove(key);
    return true;
}

qint64 Accounts::userByAccount(const QString &account) const
{
    // Without a matching row the empty value converts to 0, which callers test as "no such
    // account".
    return m_db.scalar("SELECT uid FROM users WHERE account = ?", {account}).toLongLong();
}

// Does not check for an existing account; the caller does that first. The default nickname ends in
// the last four characters of the account, 5678 for 13812345678.
qint64 Accounts::createMobileUser(const QString &account, const QString &password)
{
    const QByteArray salt = randomBytes(16);
    return m_db.insert("INSERT INTO users (account, salt, pw_hash, nick_name, created) VALUES (?, ?, ?, ?, ?)",
                       {account, salt, passwordHash(password, salt),
                        QString(QStringLiteral("用户") + account.right(4)), now()});
}

qint64 Accounts::findOrCreateThirdParty(const QString &type, const QString &openid)
{
    qint64 uid = 0;
    // Look-up and insert share one transaction, and uid is captured by reference to carry the
    // result out of it.
    m_db.transaction([&] {
        uid = m_db.scalar("SELECT uid FROM users WHERE third_type = ? AND third_openid = ?", {type, openid}).toLongLong();
        if (!uid) {
            const QString nick = (type == QLatin1String("qq") ? QStringLiteral("QQ用户") : QStringLiteral("微博用户"))
                                 + openid.right(4);
            uid = m_db.insert("INSERT INTO users (third_type, third_openid, nick_name, created) VALUES (?, ?, ?, ?)",
                              {type, openid, nick, now()});
        }
        return true;
    });
    return uid;
}

bool Accounts::checkPassword(qint64 uid, const QString &password) const
{
    const QList<Database::Row> rows = m_db.query("SELECT salt, pw_hash FROM users WHERE uid = ?", {uid});
    // An empty salt means no password was ever set, as for users created by a third-party sign-in,
    // so no password matches.
    if (rows.isEmpty() || rows.first().at(0).toByteArray().isEmpty())
        return false;
    const QByteArray expected = rows.first().at(1).toByteArray();
    const QByteArray actual = passwordHash(password, rows.first().at(0).toByteArray());
    if (expected.size() != actual.size())
        return false;
    // Collects the differences of all bytes instead of stopping at the first, so the time taken
    // does not tell how much of the hash matched.
    int diff = 0;
    for (int i = 0; i < actual.size(); ++i)
        diff |= actual[i] ^ expected[i];
    return diff == 0;
}

qint64 Accounts::signIn(const QString &account, const QString &password)
{
    const qint64 uid = userByAccount(account);
    if (!uid)
        throw ApiError{ApiError::AccountNoExist, QString()};
    // Tested before the password, so a locked number is refused without the costly hashing and
    // further tries are not counted. Unknown accounts have already been turned away and leave no
    // record.
    if (!m_wrongPasswords.allows(account))
        throw ApiError{ApiError::TooManyWrongPasswords, QStringLiteral("密码错误次数过多，请15分钟后再试")};
    if (!checkPassword(uid, password)) {
        m_wrongPasswords.record(account);
        throw ApiError{ApiError::PasswordWrong, QString()};
    }
    // A correct password wipes the count, so only failures since the last success add up to a
    // lock-out.
    m_wrongPasswords.clear(account);
    return uid;
}

void Accounts::setPassword(qint64 uid, const QString &password)
{
    const QByteArray salt = randomBytes(16);
    // The new hash and the removal of the old sessions belong together: a token obtained with the
    // old password must not outlive it.
    m_db.transaction([&] {
        m_db.exec("UPDATE users SET salt = ?, pw_hash = ? WHERE uid = ?", {salt, passwordHash(password, salt), uid});
        m_db.exec("DELETE FROM tokens WHERE uid = ?", {uid});
        return true;
    });
}

QString Accounts::issueToken(qint64 uid)
{
    // 24 random bytes give 48 hex characters, well under the 128 that requireUser() accepts. Only
    // the digest is stored, so the token cannot be read back later.
    const QString token = QString::fromLatin1(randomBytes(24).toHex());
    m_db.exec("INSERT INTO tokens (token_hash, uid, created) VALUES (?, ?, ?)", {tokenDigest(token), uid, nowUtc()});
    return token;
}

qint64 Accounts::requireUser(const RequestFields &fields) const
{
    const QString token = fields.text(QStringLiteral("token"));
    if (token.isEmpty() || token.size() > 128)
        throw ApiError{ApiError::TokenError, QStringLiteral("not signed in")};
    const QString digest = tokenDigest(token);
    const QList<Database::Row> rows = m_db.query("SELECT uid, created FROM tokens WHERE token_hash = ?", {digest});
    if (rows.isEmpty())
        throw ApiError{ApiError::TokenError, QStringLiteral("not signed in")};
    const QDateTime created = QDateTime::fromString(rows.first().at(1).toString(), Qt::ISODate);
    // An unreadable time counts as expired. An age equal to the lifetime still passes; with the
    // default of 2,592,000 seconds, one second more ends the session.
    if (!created.isValid() || created.secsTo(QDateTime::currentDateTimeUtc()) > m_tokenLifetimeSecs) {
        m_db.exec("DELETE FROM tokens WHERE token_hash = ?", {digest});
        throw ApiError{ApiError::TokenError, QStringLiteral("the session has expired")};
    }
    return rows.first().at(0).toLongLong();
}

void Accounts::revokeToken(const RequestFields &fields)
{
    // Throws for a token that is not live, so the delete is reached only for a valid session; the
    // user's other tokens stay.
    requireUser(fields);
    m_db.exec("DELETE FROM tokens WHERE token_hash = ?", {tokenDigest(fields.text(QStringLiteral("token")))});
}

qint64 Accounts::optionalUser(const RequestFields &fields) const
{
    return fields.has(QStringLiteral("token")) ? requireUser(fields) : 0;
}

QJsonObject Accounts::userData(qint64 uid, const QString &token) const
{
    const QList<Database::Row> rows = m_db.query("SELECT nick_name, gender FROM users WHERE uid = ?", {uid});
    // For an unknown uid this is an empty row, and the nickname and gender become empty strings.
    // The token is passed through unchecked.
    const Database::Row row = rows.value(0);
    return QJsonObject{{"uid", uid}, {"token", token}, {"nickName", row.value(0).toString()},
                       {"userLogo", QString()}, {"gender", row.value(1).toString()}};
}

// Hashes salt and password once, then 20000 times more with both mixed in again, to make each
// guess slow. Stored hashes depend on the exact order of the parts and on the UTF-8 form.
QByteArray Accounts::passwordHash(const QString &password, const QByteArray &salt)
{
    const QByteArray secret = password.toUtf8();
    QByteArray digest = QCryptographicHash::hash(QByteArray(salt + secret), QCryptographicHash::Sha256);
    for (int i = 0; i < kHashRounds; ++i)
        digest = QCryptographicHash::hash(QByteArray(digest + salt + secret), QCryptographicHash::Sha256);
    return digest;
}

// Unsalted on purpose of look-up: the same token must give the same digest to be found by
// token_hash. A slow hash is not needed, as tokens are long and random, unlike passwords.
QString Accounts::tokenDigest(const QString &token)
{
    return QString::fromLatin1(QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex());
}
