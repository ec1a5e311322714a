/*
 * Cuts a command address at its colons and finds the sign-in address inside it.
 */
#include "WebCommand.h"

#include "Network/WebHostPolicy.h"

#include <QStringList>

WebCommand WebCommand::parse(const QString &address)
{
    WebCommand command;
    command.address = address;
    const QStringList pieces = address.split(QLatin1Char(':'));
    if (pieces.size() >= 2)
        command.name = pieces.at(1);
    if (pieces.size() >= 3)
        command.argument = pieces.at(2);
    return command;
}

std::optional<QUrl> WebCommand::loginCallback() const
{
    // The whole address is searched because the split cuts a URL at its own colon: for an https
    // address, argument holds just "https".
    const qsizetype start = address.indexOf(QLatin1String("http"));
    if (start < 0)
        return std::nullopt;
    const QUrl url(address.mid(start), QUrl::StrictMode);
    if (!WebHostPolicy::isOnWebHost(url))
        return std::nullopt;
    return url;
}
