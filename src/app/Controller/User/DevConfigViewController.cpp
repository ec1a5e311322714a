/*
 * Shows a checkbox with a caption naming the test host above it, and moves the program between two
 * API bases when the box is toggled. initUI builds both widgets and sets the box from the base in
 * use. A toggle runs gotoDevConfig, which works out the new base, hands it to ServerUtil for the
 * running program and stores it in the app config.
 */
#include "DevConfigViewController.h"

#include "Network/ServerUtil.h"
#include "Service/AccountSession.h"
#include "Util/ToolsUtil.h"
#include "foundation/Strings.h"
#include "View/Form/PlacedLabel.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"

#include <QCheckBox>
#include <QEvent>

DevConfigViewController::DevConfigViewController(QObject *parent)
    : BaseViewController(parent)
{
    setTitle(Strings::localized(QStringLiteral("配置管理")));
}

void DevConfigViewController::initUI()
{
    m_label = new PlacedLabel(view());
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    m_label->setFont(Fonts::systemFont(15));
    // The address comes from the build, not from the string table.
    m_label->setPlainText(Strings::localizedFormat(QStringLiteral("dev_config_switch"), {ServerUtil::testHost()}));
    m_switch = new QCheckBox(view());
    m_switch->setObjectName(QStringLiteral("testServerSwitch"));
    m_switch->setAccessibleName(m_label->text());
    // Must come before the connect below: setChecked emits toggled when the state changes, so with
    // the slot already connected, merely opening the screen could sign the person out and rewrite
    // the base.
    m_switch->setChecked(ServerUtil::apiBase().contains(ServerUtil::testHost()));
    connect(m_switch, &QCheckBox::toggled, this, [this] { gotoDevConfig(); });
    view()->installEventFilter(this);
    layoutViews();
}

bool DevConfigViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize)
        layoutViews();
    return BaseViewController::eventFilter(watched, event);
}

void DevConfigViewController::layoutViews()
{
    if (!m_label)
        return;
    const qreal w = view()->width();
    const qreal h = view()->height();
    // The label's centre at 0.85 of the view's middle height and the switch on the view's centre:
    // both between pixels on most screens, kept there.
    m_label->setFrame(QRectF(0, h / 2 * 0.85 - 30, w, 60));
    const QSizeF s = m_switch->sizeHint();
    ExactPlacement::placeDrawingAt(m_switch, QRectF(QPointF((w - s.width()) / 2, (h - s.height()) / 2), s));
}

void DevConfigViewController::gotoDevConfig()
{
    // A token of one server is never sent to the other.
    if (ToolsUtil::getUserConfig().value(QStringLiteral("user_didLogin")).toBool()
        || ToolsUtil::getUserConfig().contains(QStringLiteral("user_token")))
        AccountSession::signOut();
    QString base;
    if (m_switch->isChecked()) {
        base = ServerUtil::testHost();
    } else {
        // The web host may come with or without a closing slash. One is cut off so that the join
        // gives a single slash in both cases: "host/" and "host" both become "host/api/".
        QString host = ServerUtil::webHost();
        if (host.endsWith(u'/'))
            host.chop(1);
        base = Strings::format(QStringLiteral("%@/%@/"), {host, QStringLiteral("api")});
    }
    ServerUtil::setApiBase(base);
    // The config is read whole and one key replaced, so the other settings go back with it.
    QVariantMap app = ToolsUtil::getAppConfig();
    app.insert(QStringLiteral("config_server_url"), base);
    ToolsUtil::saveAppConfigToNSUserDefaults(app);
}
