/*
 * Ties a screen's life cycle to three shared services: the progress overlay, the notification
 * centre and the analytics recorder. The screen filters its own view's events, so a resize also
 * moves the reload view, which exists just between a failed load and the next removal. Calls that
 * touch the overlay from late answers go through isVisible, while leaving the screen decides from
 * the navigation stack.
 */
#include "BaseViewController.h"

#include "Util/ToolsUtil.h"
#include "View/ReloadDataView.h"
#include "services/AnalyticsRecorder.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/ViewBackground.h"

#include <QEvent>
#include <QWidget>

namespace {
constexpr int kReloadViewTop = 102;
}

BaseViewController::BaseViewController(QObject *parent)
    : ViewController(parent)
{
}

BaseViewController::~BaseViewController()
{
    // Matches observe(), which registers each handler under this pointer; a handler left behind
    // could run on a destroyed screen.
    NotificationCenter::defaultCenter().removeObserver(this);
}

ReloadDataView *BaseViewController::reloadDataView() const
{
    return m_reloadDataView;
}

void BaseViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    view()->installEventFilter(this);
    // Settings come first, so initUI can build from them; no view made by initUI exists yet in
    // configureData. The white fill precedes initUI so a subclass can paint over it.
    configureData();
    initBaseUI();
    initUI();
}

void BaseViewController::initBaseUI()
{
    QWidget *v = view();
    ViewBackground::fill(v, Qt::white);
}

void BaseViewController::viewDidDisappear(bool animated)
{
    // Keep the overlay only when this screen just had another pushed on top of it: a progress display
    // it started then stays over the new screen. Any other way of going away takes it down.
    const NavigationController *nav = navigationController();
    const QList<ViewController *> stack = nav ? nav->viewControllers() : QList<ViewController *>();
    // With a stack of [A, B], A sits at 2 - 2 = 0 and keeps the overlay. A popped B is no longer
    // in the stack, so it dismisses.
    const bool coveredByPush = stack.size() >= 2 && stack[stack.size() - 2] == this;
    if (!coveredByPush)
        ProgressHUD::dismiss();
    ViewController::viewDidDisappear(animated);
}

void BaseViewController::gotoBack()
{
    NavigationController *nav = navigationController();
    if (!nav || nav->viewControllers().value(0) == this)
        dismissViewController(true);
    else
        nav->popViewController(true);
}

bool BaseViewController::isVisible() const
{
    return isViewInWindow();
}

void BaseViewController::dismissProgressHud()
{
    // The overlay is shared, so a late answer to a hidden screen must not take down another
    // screen's progress.
    if (isVisible())
        ProgressHUD::dismiss();
}

void BaseViewController::showHudInfo(const QString &text)
{
    if (isVisible())
        ProgressHUD::showInfo(text, ProgressHUD::MaskType::Clear);
}

void BaseViewController::showReloadDataView()
{
    dismissProgressHud();
    // Removing the old one first keeps at most one reload view.
    removeNoDataView();
    auto *reload = new ReloadDataView(view());
    reload->setDelegate(this);
    m_reloadDataView = reload;
    layoutReloadView();
    reload->setAlertText(ToolsUtil::getReloadDataErrorTitle().value_or(QString()));
    reload->loadSubviews();
    reload->show();
    reload->raise();
}

void BaseViewController::reloadCurrentViewData()
{
    removeNoDataView();
}

void BaseViewController::removeNoDataView()
{
    if (!m_reloadDataView)
        return;
    m_reloadDataView->removeFromSuperview();
    // Deletion waits for the event loop because this can run inside the reload view's own call to
    // its delegate.
    m_reloadDataView->deleteLater(); // the screen shows a new one when it needs one
    m_reloadDataView = nullptr;
}

void BaseViewController::layoutReloadView()
{
    if (!m_reloadDataView || !isViewLoaded())
        return;
    const QRect r = view()->rect();
    // A view 80 high gives a height of 0 here, not -22.
    m_reloadDataView->setGeometry(0, kReloadViewTop, r.width(), qMax(0, r.height() - kReloadViewTop));
}

bool BaseViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && isViewLoaded() && watched == view())
        layoutReloadView();
    return ViewController::eventFilter(watched, event);
}

NavigationBarVisibility BaseViewController::preferredNavigationBarVisibility() const
{
    return NavigationBarVisibility::System;
}

void BaseViewController::addAnalyticsEvent(const QString &eventId)
{
    AnalyticsRecorder::shared().event(eventId);
}

void BaseViewController::analyticsEvent(const QString &eventId, const QVariantMap &attributes, qint64 number)
{
    // The number travels as text under its own key and replaces an attribute of the same name.
    QVariantMap copy = attributes;
    copy.insert(QStringLiteral("__ct__"), QString::number(number));
    AnalyticsRecorder::shared().event(eventId, copy);
}

void BaseViewController::observe(const QString &name, NotificationCenter::Handler handler)
{
    NotificationCenter::defaultCenter().addObserver(this, name, std::move(handler));
}
