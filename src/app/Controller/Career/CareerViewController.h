#pragma once

#include "Controller/BaseViewController.h"
#include "Network/BaseRequestInfo.h"
#include "foundation/Dispatch.h"
#include "ui/ScrollView.h"

#include <QVariantMap>

class BarButtonItem;
class NodeTableView;
class QLabel;
class RuleView;

// The page of one career: a blue header with its name and trade, then its job content, matching
// majors, prospects, gender ratio and education distribution, and a heart that collects it. When
// the page leaves with a collected state unlike the one it last reported, it posts
// "Notification_Collect_Job" with {"zhineng_id", "collected"}.
class CareerViewController : public BaseViewController
{
    Q_OBJECT

public:
    static constexpr int kHeaderHeight = 165;
    static constexpr int kBarHeight = 64;

    explicit CareerViewController(QObject *parent = nullptr);
    ~CareerViewController() override;

    QString zhinengId;
    BaseRequestInfo info;
    QVariantMap zhinengDict;
    bool isCollected = false;
    bool oldCollectStatus = false;

    // What the scroll offset y makes of the header and of the bar.
    static QRect headerFrameForOffset(int y, int width);
    static NavigationBarVisibility visibilityForOffset(int y);

    ScrollView *mainScrollView() const { return m_mainScrollView; }
    QLabel *headerView() const { return m_headerView; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *tradeLabel() const { return m_tradeLabel; }
    NodeTableView *tableView() const { return m_tableView; }
    BarButtonItem *collectButton() const { return m_collectButton; }
    NavigationBarVisibility nv() const { return m_nv; }

    void configureData() override;
    void initUI() override;
    void getZhinengInfo();
    void clickCollect();
    void gotoCollect();
    void collectJob(bool flag);
    void handleClickedCollect(bool flag);
    void gotoLogin();
    void handleUserLogin();
    void setNv(NavigationBarVisibility nv);
    void scrollViewDidScroll(int y);
    NavigationBarVisibility preferredNavigationBarVisibility() const override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillHeader();
    void buildRows();
    void sizeContent();
    void setHeart();
    void openMajor(const QVariantMap &major);

    ScrollView *m_mainScrollView = nullptr;
    QWidget *m_content = nullptr;
    QLabel *m_headerView = nullptr;
    QLabel *m_nameLabel = nullptr;
    RuleView *m_headerLine = nullptr;
    QLabel *m_tradeLabel = nullptr;
    NodeTableView *m_tableView = nullptr;
    BarButtonItem *m_collectButton = nullptr;
    NavigationBarVisibility m_nv = NavigationBarVisibility::CustomHidden;
    Dispatch::DelayedCall m_pendingCollect;
    bool m_collectInFlight = false;
};
