/*
 * Ends a sign-in locally whatever the server answers: signOut sends the logout request, then
 * clears the file, the cookies and the settings without using the reply. The token sits in the
 * same settings dictionary that clearLoginState strips, which fixes the order of the steps.
 */
#include "AccountSession.h"

#include "Network/BaseRequestInfo.h"
#include "Network/ServerUtil.h"
#include "Network/UserNetworkUtil.h"
#include "Service/WebCookies.h"
#include "Util/ToolsUtil.h"
#include "foundation/AppFolders.h"
#include "foundation/CookieStore.h"
#include "foundation/NotificationCenter.h"

#include <QDir>
#include <QFile>
#include <QUrl>

const QString AccountSession::kLogout = QStringLiteral("Notification_Logout");
// Sign-out removes exactly these keys, so a new key written at sign-in must be added here or it
// outlives the session.
const QStringList AccountSession::kLoginKeys{QStringLiteral("user_didLogin"), QStringLiteral("user_token"),
                                             QStringLiteral("user_userLogo"), QStringLiteral("user_nickName"),
                                             QStringLiteral("user_gender")};
const QStringList AccountSession::kCountKeys{
    QStringLiteral("user_collect_sch_count"), QStringLiteral("user_collect_major_count"),
    QStringLiteral("user_collect_scjmaj_count"), QStringLiteral("user_collect_job_count"),
    QStringLiteral("user_form_list_count")};

QString AccountSession::sessionFilePath()
{
    return QDir(AppFolders::documentsDirectory()).filePath(QStringLiteral("sessionid"));
}

void AccountSession::clearLoginState()
{
    QVariantMap user = ToolsUtil::getUserConfig();
    for (const QString &key : kLoginKeys)
        user.remove(key);
    // The counts are reset, not removed, and as text: "7" becomes "0", and an absent key is
    // created.
    for (const QString &key : kCountKeys)
        user.insert(key, QStringLiteral("0"));
    ToolsUtil::saveUserConfigToNSUserDefaults(user);
}

void AccountSession::signOut()
{
    // Read before clearLoginState removes it; afterwards there would be no token to send.
    const QVariant token = ToolsUtil::getUserConfig().value(QStringLiteral("user_token"));
    if (!ToolsUtil::checkIsNull(token)) {
        // The server ends the token and the web session; its answer changes nothing here.
        BaseRequestInfo info;
        info.token = token.toString();
        UserNetworkUtil().logoutHTML5(info, [](const std::optional<QJsonObject> &) {});
    }
    QFile::remove(sessionFilePath()); // a missing file is no error
    // Cookies are matched by bare host name, so the scheme, port and path are dropped.
    CookieStore::shared().removeCookies(QStringLiteral("sessionid"), QUrl(ServerUtil::webHost()).host());
    WebCookies::removeSessionCookies(); // and from the web pages' own cookie store
    clearLoginState();
    // Posted last, so observers that read the settings find them already cleared.
    NotificationCenter::defaultCenter().post(kLogout);
}
