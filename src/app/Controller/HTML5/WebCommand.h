#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// A command a page sends by navigating to "sendtoios:<command>[:<argument>]". Parsed defensively: an
// address with no command piece is an unknown command, a missing argument is empty.
struct WebCommand
{
    QString name;     // "" when the address names none
    QString argument; // the third piece, "" when absent
    QString address;  // the whole command address

    static WebCommand parse(const QString &address);
    // The page to load after a sign-in that "loginOrvane" asks for: the address from the first "http"
    // on, only when it is an absolute address on the web host.
    std::optional<QUrl> loginCallback() const;
};
