#pragma once

#include <QString>
#include <QStringList>

// Ending a sign-in everywhere it lives: the server's session, the archived and live web session
// cookies and the login state in the user settings; then "Notification_Logout" for the screens.
class AccountSession
{
public:
    AccountSession() = delete;

    static const QString kLogout;          // "Notification_Logout"
    static const QStringList kLoginKeys;   // the five keys a sign-in writes
    static const QStringList kCountKeys;   // the collection and form counts

    // Tells the server (the web host's "logout.do" with the stored token, when there is one), deletes
    // the "sessionid" file, removes the web host's "sessionid" cookies, clears the login state and
    // posts "Notification_Logout" once.
    static void signOut();
    // The login keys removed and the counts set to "0", written back once.
    static void clearLoginState();
    static QString sessionFilePath();
};
