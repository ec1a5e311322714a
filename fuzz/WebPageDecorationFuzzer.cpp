// The decoration of a page address with the student's fields, for any opener's address; and the query
// key test it relies on. The stored track and province hold the characters that could split a query.
#include "Controller/HTML5/WebPageDecoration.h"
#include "Util/ToolsUtil.h"

#include "FuzzHome.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzHome::app();
    static const bool stored = [] {
        FuzzHome::path();
        QVariantMap user = ToolsUtil::getUserConfig();
        user.insert(QStringLiteral("user_wenli"), QStringLiteral("li&wl=wen#"));
        ToolsUtil::saveUserConfigToNSUserDefaults(user);
        QVariantMap app = ToolsUtil::getAppConfig();
        app.insert(QStringLiteral("current_location"), QStringLiteral("河南?a=1&b=%2"));
        ToolsUtil::saveAppConfigToNSUserDefaults(app);
        return true;
    }();
    (void)stored;
    const QByteArray bytes = FuzzHome::bytes(data, size);
    // The first line is a query key to look for, the rest the address.
    const qsizetype cut = bytes.indexOf('\n');
    const QString key = QString::fromUtf8(cut < 0 ? QByteArray("wl") : bytes.left(cut));
    const QString address = QString::fromUtf8(cut < 0 ? bytes : bytes.mid(cut + 1));

    const QString decorated = WebPageDecoration::decorate(address);
    (void)WebPageDecoration::decorate(decorated);
    (void)WebPageDecoration::queryHasKey(address, key);
    (void)WebPageDecoration::queryHasKey(decorated, QStringLiteral("loc_name"));
    return 0;
}
