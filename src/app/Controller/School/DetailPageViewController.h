#pragma once

#include "Controller/BaseViewController.h"
#include "Network/NetworkCallbacks.h"
#include "View/HeaderPictureView.h"
#include "View/SwitchViewDelegate.h"
#include "foundation/Dispatch.h"
#include "ui/ScrollView.h"

#include <QJsonObject>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

class BarButtonItem;
class DetailHeaderTitles;
class SchoolTabViewController;
class SwitchView;

// The frame the school, major and school-major pages share: a tall blue header that stretches
// when pulled down, a clear bar that fades in once the header has gone under it, a strip of tabs
// that then stays pinned under the bar, the chosen tab below, all scrolling as one; and a heart
// that collects what the page shows. Only the page's own tabs size its content.
class DetailPageViewController : public BaseViewController, public SwitchViewDelegate
{
    Q_OBJECT

public:
    static constexpr int kHeaderHeight = 210;
    static constexpr int kSwitchHeight = 38;
    static constexpr int kTabTop = kHeaderHeight + kSwitchHeight;
    static constexpr int kBarHeight = 64;
    static constexpr int kPinOffset = kHeaderHeight - kBarHeight; // 146

    explicit DetailPageViewController(QObject *parent = nullptr);
    ~DetailPageViewController() override;

    bool isOpenFromCollectList = false;
    bool isCollect = false;

    // What the scroll offset y makes of the header (in the content's coordinates; pulled down past the
    // top, y is negative), the bar and the strip; barBottom is where the bar ends, measured from the
    // page's top.
    static QRect headerFrameForOffset(int y, int width);
    static bool isBarVisibleForOffset(int y, int barBottom = kBarHeight);
    static int switchViewYForOffset(int y, int barBottom = kBarHeight);
    // The scroll content's height for a tab's reported height on a screen of the given height.
    static int contentHeightFor(double tabHeight, int screenHeight);
    // The bar's bottom edge in the page's coordinates (kBarHeight outside a navigation stack).
    int barBottom();

    NavigationBarVisibility nv() const { return m_nv; }
    void setNv(NavigationBarVisibility nv);
    NavigationBarVisibility preferredNavigationBarVisibility() const override;

    ScrollView *mainScrollView() const { return m_mainScrollView; }
    HeaderPictureView *headerView() const { return m_headerView; }
    SwitchView *switchView() const { return m_switchView; }
    BarButtonItem *collectButton() const { return m_collectButton; }
    SchoolTabViewController *currentVC() const { return m_currentVC; }

    // Both start the page's own request under the progress overlay.
    void configureData() override;
    void reloadCurrentViewData() override;
    void initUI() override;
    void scrollViewDidScroll(int y);
    void didSelectItem(qint64 index) override;
    void clickCollect();
    void gotoCollect();
    void operateCollect();
    void handleClickedCollect(bool flag);

protected:
    // What the heart sends and counts.
    struct CollectTarget
    {
        QString target;     // "sch", "major", "sch_major"
        QString ids;
        QString countKey;   // the user setting that counts the collection
        QString successKey; // the text shown once collected
    };
    virtual CollectTarget collectTarget() const = 0;
    // Sends the page's own request (its header and title come from the answer).
    virtual void requestPageInfo() = 0;
    // How far the own back item's picture is moved from its place (none unless a page says so).
    virtual QPointF backImageOffset() const { return {}; }

    // The "data" object of the page's own answer, or nothing with the reason shown: the reload view
    // for a lost transfer (the request layer has said why), the server's message for a refusal.
    std::optional<QVariantMap> pageData(const std::optional<QJsonObject> &answer);
    // The callback of a new page request: it drops the answer when a later page request overtook
    // it or the page has gone, else hands `use` the answer's "data" (pageData shows why there is none).
    RequestCallback pageAnswer(std::function<void(const QVariantMap &data)> use);
    // Counts the page requests: an answer tied to an earlier count is stale.
    int pageGeneration() const { return m_pageGeneration; }

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    QList<ViewController *> appearanceChildren() const override;

    // Puts the strip under the header and the tabs under the strip, the one at `shown` visible.
    // The tabs become child screens; ids are set on them afterwards, by the page. A tab builds its
    // rows when it is first shown; until then it keeps its answers.
    void installTabs(const QStringList &titles, const QStringList &events, const QList<SchoolTabViewController *> &tabs, int shown,
                     const QList<int> &heights = {});
    bool hasTabs() const { return m_switchView != nullptr; }
    // Makes the shown tab appear, when the page already has.
    void showFirstTab();
    void setHeart();
    // The header's children made after the header was shown: show them too.
    void showHeaderChildren();
    // The width the header is laid out for: the view's, or the screen's before the view has one.
    int headerWidth();
    // The major pages' header lines (a large title, a short rule and a smaller line under it), laid out
    // for the header's width.
    DetailHeaderTitles *addHeaderTitles();

private:
    void replaceController(SchoolTabViewController *oldController, SchoolTabViewController *newController);
    void switchTab(SchoolTabViewController *sender, double height);

    ScrollView *m_mainScrollView = nullptr;
    QWidget *m_content = nullptr;
    HeaderPictureView *m_headerView = nullptr;
    SwitchView *m_switchView = nullptr;
    BarButtonItem *m_collectButton = nullptr;
    bool m_heartShowsCollected = false; // the heart is made empty
    QList<QPointer<SchoolTabViewController>> m_tabs;
    QStringList m_events;
    QPointer<SchoolTabViewController> m_currentVC;
    NavigationBarVisibility m_nv = NavigationBarVisibility::CustomHidden;
    Dispatch::DelayedCall m_pendingCollect;
    int m_pageGeneration = 0;
};
