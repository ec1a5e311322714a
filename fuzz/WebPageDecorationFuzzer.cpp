// The decoration of a page address with the student's fields, for any opener's address and any stored
// track and province; and the query key test it relies on.
#include "Controller/HTML5/WebPageDecoration.h"
#include "Util/ToolsUtil.h"

#include "FuzzHome.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzHome::app();
    FuzzHome::path();
    const QByteArray bytes = FuzzHome::bytes(data, size);
    // The first line is the stored province and track, the rest the address.
    const qsizetype cut = bytes.indexOf('\n');
    const QString setting = QString::fromUtf8(cut < 0 ? QByteArray() : bytes.left(cut));
    const QString address = QString::fromUtf8(cut < 0 ? bytes : bytes.mid(cut + 1));
    QVariantMap user = ToolsUtil::getUserConfig();
    user.insert(QStringLiteral("user_wenli"), setting);
    ToolsUtil::saveUserConfigToNSUserDefaults(user);
    QVariantMap app = ToolsUtil::getAppConfig();
    app.insert(QStringLiteral("current_location"), setting);
    ToolsUtil::saveAppConfigToNSUserDefaults(app);

    const QString decorated = WebPageDecoration::decorate(address);
    (void)WebPageDecoration::decorate(decorated);
    (void)WebPageDecoration::queryHasKey(address, QStringLiteral("wl"));
    (void)WebPageDecoration::queryHasKey(address, setting);
    return 0;
}
