// Page command addresses as a page sends them ("sendtoios:<command>[:<argument>]"), and the sign-in
// command's callback address, which must be an address on the web host or nothing.
#include "Controller/HTML5/WebCommand.h"
#include "Network/ServerUtil.h"
#include "Network/WebHostPolicy.h"

#include "FuzzHome.h"

#include <QStringList>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzHome::app();
    static const bool hosted = (ServerUtil::setWebHost(QStringLiteral("http://127.0.0.1:8642/")), true);
    (void)hosted;
    const QString text = QString::fromUtf8(FuzzHome::bytes(data, size));
    for (const QString &address : QStringList{text, QStringLiteral("sendtoios:") + text, QStringLiteral("sendtoios:loginOrvane:") + text}) {
        const WebCommand command = WebCommand::parse(address);
        if (command.address != address)
            std::abort();
        const std::optional<QUrl> callback = command.loginCallback();
        // A callback is never anywhere but on the web host.
        if (callback && !WebHostPolicy::isOnWebHost(*callback))
            std::abort();
    }
    return 0;
}
