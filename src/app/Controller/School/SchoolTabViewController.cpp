#include "SchoolTabViewController.h"

#include "SchMajViewController.h"

#include "Network/BaseNetworkUtil.h"
#include "Util/ToolsUtil.h"
#include "View/ReloadDataView.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Strings.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/NavigationController.h"
#include "ui/NodeTableView.h"
#include "ui/PlainLabel.h"
#include "ui/Screen.h"
#include "ui/ViewBackground.h"

#include <QLabel>

#include <QPalette>
#include <QWidget>

namespace {
constexpr int kFailureHeight = 300; // room for the reload view inside the tab
}

SchoolTabViewController::SchoolTabViewController(QObject *parent)
    : BaseViewController(parent)
    , m_rows(new PagedList(0, this))
{
    // The loader drops an answer to an older request; what comes through is built now or kept until
    // the tab is shown. A failure is built as one too: it shows the reload view.
    m_rows->setMap([this](const QJsonObject &answer, bool) {
        accept(answer);
        return PagedList::Page::taken(0);
    });
    m_rows->didFail = [this](const PagedList::Failure &) { accept(std::nullopt); };
}

SchoolTabViewController::~SchoolTabViewController() = default;

void SchoolTabViewController::setSchId(const QString &schId)
{
    m_schId = schId;
    sendRequest();
}

NodeTableView *SchoolTabViewController::tableView()
{
    loadViewIfNeeded();
    return m_tableView;
}

void SchoolTabViewController::setHost(QWidget *host, const QRect &frame)
{
    m_host = host;
    m_hostFrame = frame;
    if (isViewLoaded()) {
        view()->setParent(host);
        view()->setGeometry(frame);
    }
}

QWidget *SchoolTabViewController::loadView()
{
    QWidget *v = BaseViewController::loadView();
    if (m_host) {
        // Placed before it is built, so that what it builds is sized for where it shows.
        v->setParent(m_host);
        v->setGeometry(m_hostFrame);
        v->hide();
    }
    return v;
}

void SchoolTabViewController::initUI()
{
    // White already, as every screen's view is made.
    m_tableView = new NodeTableView(view());
    // The page scrolls it. White behind the rows, as the rows expect: the list's own background is
    // white already.
    m_tableView->setScrollEnabled(false);
    m_tableView->setGeometry(0, 0, view()->width(), view()->height());
    connect(m_tableView, &NodeTableView::contentHeightChanged, this, [this] {
        if (!m_failed && !m_applying && m_tableView->count() > 0)
            reportHeight();
    });
}

void SchoolTabViewController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    if (m_failed || (m_tableView && m_tableView->contentHeight() > 0))
        reportHeight();
}

void SchoolTabViewController::reloadCurrentViewData()
{
    BaseViewController::reloadCurrentViewData(); // removes the reload view
    m_failed = false;
    sendRequest();
}

void SchoolTabViewController::setWaitsUntilShown(bool waits)
{
    m_waitsUntilShown = waits;
    if (!waits && m_keptAnswer) {
        const std::optional<QJsonObject> answer = *m_keptAnswer;
        m_keptAnswer.reset();
        apply(answer);
    }
}

void SchoolTabViewController::accept(const std::optional<QJsonObject> &answer)
{
    if (m_waitsUntilShown) {
        m_keptAnswer = answer; // built when the tab is first shown: rows nobody sees cost the page's first frame
        return;
    }
    apply(answer);
}

void SchoolTabViewController::apply(const std::optional<QJsonObject> &answer)
{
    loadViewIfNeeded();
    const QJsonValue data = answer ? answer->value(QStringLiteral("data")) : QJsonValue();
    if (!answer || !data.isObject()) {
        m_failed = true;
        const BaseNetworkUtil::ErrorCode error = BaseNetworkUtil::getErrorCode(answer);
        QRect frame = view()->geometry();
        frame.setHeight(kFailureHeight);
        view()->setGeometry(frame);
        showReloadDataView();
        if (ReloadDataView *reload = reloadDataView(); reload && !error.message.isEmpty())
            reload->setAlertText(error.message);
        reportHeight();
        return;
    }
    m_failed = false;
    // One layout and one height report for the whole answer, not one per step.
    m_applying = true;
    m_tableView->beginUpdates();
    m_tableView->clear();
    buildRows(data.toObject());
    m_tableView->endUpdates();
    m_applying = false;
    reportHeight();
}

void SchoolTabViewController::load(std::function<void(const PagedList::Done &done)> send)
{
    m_rows->setRequest([send = std::move(send)](qint64, int, const PagedList::Done &done) { send(done); });
    m_rows->reload(); // a newer request drops the answer of an older one
}

void SchoolTabViewController::show(const std::optional<QJsonObject> &answer)
{
    load([answer](const PagedList::Done &done) { done(answer); });
}

double SchoolTabViewController::loadedContentHeight() const
{
    if (m_noDataPanel && !m_noDataPanel->isHidden())
        return m_noDataPanel->height();
    return m_tableView->contentHeight();
}

void SchoolTabViewController::reportHeight()
{
    const double h = m_failed ? kFailureHeight : loadedContentHeight();
    if (!m_failed)
        m_tableView->setGeometry(0, 0, view()->width(), int(h));
    QRect frame = view()->geometry();
    frame.setHeight(int(h));
    view()->setGeometry(frame);
    m_reportedHeight = h;
    emit contentHeightReported(h);
    NotificationCenter::defaultCenter().post(switchTabNotificationName(), h);
}

BaseRequestInfo SchoolTabViewController::profileRequestInfo() const
{
    const QVariantMap user = ToolsUtil::getUserConfig();
    BaseRequestInfo info;
    info.wenli = user.value(QStringLiteral("user_wenli")).toString();
    info.schId = schId();
    if (user.contains(QStringLiteral("user_last_score")))
        info.score = user.value(QStringLiteral("user_last_score")).toString();
    return info;
}

void SchoolTabViewController::openSchoolMajor(const QVariantMap &major)
{
    NavigationController *nav = navigationController();
    if (!nav)
        return;
    auto *screen = new SchMajViewController;
    screen->schId = schId();
    screen->majorId = major.value(QStringLiteral("major_id")).toString();
    nav->pushViewController(screen, true);
}

QString SchoolTabViewController::switchTabNotificationName() const
{
    return QStringLiteral("Notification_School_Switch_Tab");
}

void SchoolTabViewController::makeNoDataPanel(const QString &textKey)
{
    // Grey through its palette: a style sheet would send the panel and its label through the
    // style-sheet machinery at every polish and paint.
    QWidget *panel = ViewBackground::filledView(view(), QColor(246, 246, 246));
    panel->setObjectName(QStringLiteral("noDataView"));
    // As large as the page when it loads (the screen), whatever the tab is later sized to.
    panel->setGeometry(0, 0, Screen::width(), Screen::height());
    auto *label = new QLabel(Strings::localized(textKey), panel);
    label->setObjectName(QStringLiteral("noDataLabel"));
    label->setAlignment(Qt::AlignCenter);
    label->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 13));
    PlainLabel::setColor(label, QColor(184, 184, 203));
    // Centred at a tenth of the panel's height.
    ExactPlacement::placeDrawingAt(label, QRectF(0, panel->height() / 10.0 - 10, panel->width(), 20));
    panel->hide();
    m_noDataPanel = panel;
}

void SchoolTabViewController::showNoDataPanel(bool shown)
{
    m_tableView->setVisible(!shown);
    m_noDataPanel->setVisible(shown);
    if (shown)
        m_noDataPanel->raise();
}
