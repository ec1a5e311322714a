#pragma once

#include "Controller/BaseViewController.h"
#include "Network/BaseRequestInfo.h"
#include "foundation/Dispatch.h"
#include "ui/KeptTextLine.h"
#include "ui/PaintedItems.h"
#include "ui/ScrollView.h"

#include <QVariantMap>

class BarButtonItem;
class NodeTableView;

// The blue band over a career's page, painting the career's name, a rule under it and its trade:
// a label for each text and a view for the rule cost their making, showing and accessibility at
// every open. A screen reader meets the two texts as items of their own where they are drawn.
class CareerHeaderView : public QWidget, public PaintedItemSource
{
public:
    explicit CareerHeaderView(QWidget *parent);

    // Shown from then on; nothing but the band before.
    void setTexts(const QString &name, const QString &trade);
    bool hasTexts() const { return m_hasTexts; }
    QString name() const { return m_name; }
    QString trade() const { return m_trade; }

    // In the band's points, as drawn.
    QRect nameRect() const;
    QRectF ruleRect() const;
    QRect tradeRect() const;

    // The band's points above y lie under the bar that shows once the band is scrolled mostly away: a
    // text wholly there is not seen, and screen readers are told it is off screen.
    void setCoveredAbove(int y) { m_coveredAbove = y; }

    int paintedItemCount() const override { return m_hasTexts ? 2 : 0; }
    QRect paintedItemRect(int index) const override { return index == 0 ? nameRect() : tradeRect(); }
    QString paintedItemName(int index) const override { return index == 0 ? m_name : m_trade; }
    QAccessible::Role paintedItemRole(int) const override { return QAccessible::StaticText; }
    QAccessible::State paintedItemState(int index) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    QString m_trade;
    bool m_hasTexts = false;
    int m_coveredAbove = 0;
    KeptTextLine m_nameLine;
    KeptTextLine m_tradeLine;
};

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
    CareerHeaderView *headerView() const { return m_headerView; }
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
    CareerHeaderView *m_headerView = nullptr;
    NodeTableView *m_tableView = nullptr;
    BarButtonItem *m_collectButton = nullptr;
    NavigationBarVisibility m_nv = NavigationBarVisibility::CustomHidden;
    Dispatch::DelayedCall m_pendingCollect;
    bool m_collectInFlight = false;
};
