#pragma once

#include "View/ReloadDataViewDelegate.h"
#include "foundation/NotificationCenter.h"
#include "ui/FadingNavigationController.h"
#include "ui/ViewController.h"

#include <QPointer>
#include <QVariantMap>

class ReloadDataView;

// Base of the app's screens. On load: configureData (read settings, start requests), initBaseUI (white
// background), initUI (build the views). It keeps the progress overlay only while a screen it pushed
// covers it, shows short info texts while it is visible, covers itself with one reload view when
// loading failed, goes back by popping or dismissing, records analytics events, and drops its
// notification observers when it is destroyed.
class BaseViewController : public ViewController,
                           public ReloadDataViewDelegate,
                           public FadingNavigationControllerDelegate
{
    Q_OBJECT

public:
    explicit BaseViewController(QObject *parent = nullptr);
    ~BaseViewController() override;

    ReloadDataView *reloadDataView() const;

    virtual void configureData() {}
    virtual void initBaseUI();
    virtual void initUI() {}

    // Pops this screen, or dismisses it when it is the first of its stack or has none.
    void gotoBack();
    // The view is loaded and lies in a window.
    bool isVisible() const;
    void dismissProgressHud();
    // An info text over a clear mask that blocks touches while shown; only while visible.
    void showHudInfo(const QString &text);
    void showReloadDataView();
    void reloadCurrentViewData() override;
    void removeNoDataView();

    NavigationBarVisibility preferredNavigationBarVisibility() const override;

    void addAnalyticsEvent(const QString &eventId);
    void analyticsEvent(const QString &eventId, const QVariantMap &attributes, qint64 number);

protected:
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Observes a notification for as long as the screen lives.
    void observe(const QString &name, NotificationCenter::Handler handler);

private:
    void layoutReloadView();
    QPointer<ReloadDataView> m_reloadDataView;
};
