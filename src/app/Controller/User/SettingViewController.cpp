#include "SettingViewController.h"

#include "Controller/HTML5/WebContentViewController.h"
#include "Network/ServerUtil.h"
#include "Service/AccountSession.h"
#include "Util/ToolsUtil.h"
#include "View/UserItemCell.h"
#include "foundation/BundleInfo.h"
#include "foundation/Strings.h"
#include "ui/AlertController.h"
#include "ui/NavigationController.h"
#include "ui/TableView.h"

#include <QEvent>
#include <QPointer>

namespace {
QString webPage(const char *page)
{
    QString host = ServerUtil::webHost();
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
    addAnalyticsEvent(QStringLiteral("setting_back"));
}

void SettingViewController::configureData()
{
    // Rebuilt, not appended to: a second run leaves the same rows.
    itemTitleArray = {Strings::localized("setting_check_update"), Strings::localized("setting_about_us"),
                      Strings::localized("setting_user_protocol")};
    if (ToolsUtil::getUserConfig().value(QStringLiteral("user_didLogin")).toBool())
        itemTitleArray.append(Strings::localized("setting_user_logout"));
    versionText = Strings::format(QStringLiteral("%@"), {BundleInfo::shortVersion()});
}

void SettingViewController::viewDidLoad()
{
    // The base's load reads the rows (configureData) before the table is made with them (initUI):
    // reading and loading them again would only make every row twice.
    BaseViewController::viewDidLoad();
}

void SettingViewController::initUI()
{
    setTitle(Strings::localized("setting_title"));
    // The table fills the view, placed at each resize: a layout for one widget was made, then
    // activated through a posted request after the table had first been sized otherwise.
    m_tableView = new TableView(TableView::Style::Grouped, view());
    m_tableView->setObjectName(QStringLiteral("settingTable"));
    m_tableView->setGeometry(view()->rect());
    m_tableView->setDelegate(this);
    m_tableView->setDataSource(this); // loads the rows
    view()->installEventFilter(this);
}

bool SettingViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (m_tableView && isViewLoaded() && watched == view() && event->type() == QEvent::Resize)
        m_tableView->setGeometry(view()->rect());
    return BaseViewController::eventFilter(watched, event);
}

int SettingViewController::numberOfRows(TableView *, int)
{
    return int(itemTitleArray.size());
}

TableViewCell *SettingViewController::cellForRow(TableView *, const TableViewIndexPath &indexPath)
{
    auto *cell = new UserItemCell(itemTitleArray.value(indexPath.row));
    if (indexPath.row == 0) {
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        cell->setDetailText(versionText);
    } else {
        cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
    }
    return cell;
}

qreal SettingViewController::heightForHeader(TableView *, int)
{
    return 10;
}

void SettingViewController::didSelectRow(TableView *table, const TableViewIndexPath &indexPath)
{
    table->deselectRow(indexPath, true);
    switch (indexPath.row) {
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
    auto *web = new WebContentViewController;
    web->url = address;
    web->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(web, true);
}

void SettingViewController::alertView(int buttonIndex)
{
    if (buttonIndex != 1)
        return;
    AccountSession::signOut();
    if (NavigationController *nav = navigationController())
        nav->popViewController(true);
}
