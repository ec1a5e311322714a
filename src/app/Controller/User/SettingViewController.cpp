/*
 * Shows a short list of settings rows and turns a press on one into a web page or a confirmed
 * sign-out. The base's load runs configureData, which fills the titles and the version text, then
 * initUI, which hands them to one painted view. That view reports a press by row index, and
 * didSelectRow switches on those same positions, so the order of the titles and the cases must
 * change together.
 */
#include "SettingViewController.h"

#include "Controller/HTML5/WebContentViewController.h"
#include "Network/ServerUtil.h"
#include "Service/AccountSession.h"
#include "Util/ToolsUtil.h"
#include "View/UserRowsView.h"
#include "foundation/BundleInfo.h"
#include "foundation/Strings.h"
#include "ui/AlertController.h"
#include "ui/NavigationController.h"

#include <QEvent>
#include <QPointer>

namespace {
QString webPage(const char *page)
{
    QString host = ServerUtil::webHost();
    // One trailing slash is dropped, so a host given with or without it yields the same address,
    // with a single slash before the page.
    if (host.endsWith(u'/'))
        host.chop(1);
    return Strings::format(QStringLiteral("%@/%@"), {host, QString::fromLatin1(page)});
}
} // namespace

SettingViewController::SettingViewController(QObject *parent)
    : BaseViewController(parent)
{
    setTitle(Strings::localized("setting_title"));
}

SettingViewController::~SettingViewController()
{
    // Recorded when the controller is destroyed, not at a press of a back button, so the pop after
    // a sign-out can count here too.
    addAnalyticsEvent(QStringLiteral("setting_back"));
}

void SettingViewController::configureData()
{
    // Rebuilt, not appended to: a second run leaves the same rows.
    itemTitleArray = {Strings::localized("setting_check_update"), Strings::localized("setting_about_us"),
                      Strings::localized("setting_user_protocol")};
    // Added last so that its absence shifts no other row: signed out the list ends at index 2,
    // signed in this row is index 3, the one didSelectRow confirms.
    if (ToolsUtil::getUserConfig().value(QStringLiteral("user_didLogin")).toBool())
        itemTitleArray.append(Strings::localized("setting_user_logout"));
    versionText = Strings::format(QStringLiteral("%@"), {BundleInfo::shortVersion()});
}

void SettingViewController::viewDidLoad()
{
    // The base's load reads the rows (configureData) before the view is made with them (initUI):
    // reading and loading them again would only lay every row out twice.
    BaseViewController::viewDidLoad();
}

void SettingViewController::initUI()
{
    setTitle(Strings::localized("setting_title"));
    // The rows fill the view, placed at each resize; painted in one view, 10 points below its top as
    // a grouped table's first section. The version row shows its value and leads nowhere.
    m_rowsView = new UserRowsView(view());
    m_rowsView->setObjectName(QStringLiteral("settingRows"));
    m_rowsView->setGeometry(view()->rect());
    QList<UserRowsView::Row> rows;
    for (int i = 0; i < itemTitleArray.size(); ++i)
        rows.append(i == 0 ? UserRowsView::Row{itemTitleArray.at(i), versionText, false} : UserRowsView::Row{itemTitleArray.at(i), {}, true});
    m_rowsView->setRows(rows, 10);
    connect(m_rowsView, &UserRowsView::rowPressed, this, [this](int row) { didSelectRow(row); });
    // The rows view has no layout to stretch it, so the root view's resizes are watched here and
    // passed on in eventFilter.
    view()->installEventFilter(this);
}

bool SettingViewController::eventFilter(QObject *watched, QEvent *event)
{
    // The rows are only refitted; the event still goes on to the base, so the view handles its
    // resize as usual.
    if (m_rowsView && isViewLoaded() && watched == view() && event->type() == QEvent::Resize)
        m_rowsView->setGeometry(view()->rect());
    return BaseViewController::eventFilter(watched, event);
}

void SettingViewController::didSelectRow(int row)
{
    // Row 0, the version, has no case and falls to the default, which does nothing.
    switch (row) {
    case 1:
        addAnalyticsEvent(QStringLiteral("setting_about_us"));
        openURLOnWebView(webPage("about_us"));
        break;
    case 2:
        addAnalyticsEvent(QStringLiteral("setting_user_protocol"));
        openURLOnWebView(webPage("user_protocol"));
        break;
    case 3: {
        addAnalyticsEvent(QStringLiteral("setting_logout"));
        auto *alert = AlertController::alert(Strings::localized("setting_user_logout"),
                                             Strings::localized("setting_alert_logout"));
        // The alert's answer may come after this controller is gone; the guarded pointer is then
        // null and the answer is dropped.
        QPointer<SettingViewController> self(this);
        alert->addAction(Strings::localized("action_cancel"), AlertController::ActionStyle::Cancel, [self] {
            if (self)
                self->alertView(0);
        });
        alert->addAction(Strings::localized("setting_alert_button_exit"), AlertController::ActionStyle::Default,
                         [self] {
                             if (self)
                                 self->alertView(1);
                         });
        alert->show(view());
        break;
    }
    default:
        break;
    }
}

void SettingViewController::openURLOnWebView(const QString &address)
{
    NavigationController *nav = navigationController();
    if (!nav)
        return;
    // Made only once there is a navigation controller to take it, and given its address before the
    // push.
    auto *web = new WebContentViewController;
    web->url = address;
    web->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(web, true);
}

void SettingViewController::alertView(int buttonIndex)
{
    // Cancel arrives as 0 and ends here with the session untouched.
    if (buttonIndex != 1)
        return;
    AccountSession::signOut();
    if (NavigationController *nav = navigationController())
        nav->popViewController(true);
}
