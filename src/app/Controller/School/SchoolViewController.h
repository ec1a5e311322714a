#pragma once

#include "Controller/BaseViewController.h"
#include "SchoolEmploymentViewController.h"
#include "SchoolEnrollViewController.h"
#include "SchoolIntroViewController.h"
#include "SchoolMajorViewController.h"
#include "View/SwitchViewDelegate.h"
#include "foundation/Dispatch.h"

#include <QPointer>
#include <QRect>
#include <memory>

class BarButtonItem;
class QLabel;
class QPushButton;
class QScrollArea;
class SchoolInfo;
class SwitchView;

// The page of one school: a tall blue header (logo, name, tags, ranking), a strip of four tabs
// (enrolment, introduction, open majors, employment) and the chosen tab below, all scrolling as
// one. The bar is clear over the header and fades in once the header has gone under it; the strip
// then stays pinned under the bar. A heart collects the school.
class SchoolViewController : public BaseViewController, public SwitchViewDelegate
{
    Q_OBJECT

public:
    static constexpr int kHeaderHeight = 210;
    static constexpr int kSwitchHeight = 38;
    static constexpr int kTabTop = kHeaderHeight + kSwitchHeight;
    static constexpr int kBarHeight = 64;
    static constexpr int kPinOffset = kHeaderHeight - kBarHeight; // 146

    explicit SchoolViewController(QObject *parent = nullptr);
    ~SchoolViewController() override;

    QString schId;
    bool isOpenFromCollectList = false;

    // What the scroll offset y makes of the header, the bar and the strip; barBottom is where the
    // bar ends, measured from the page's top.
    static QRect headerFrameForOffset(int y, int width);
    static bool isBarVisibleForOffset(int y, int barBottom = kBarHeight);
    static int switchViewYForOffset(int y, int barBottom = kBarHeight);
    // The bar's bottom edge in the page's coordinates (kBarHeight outside a navigation stack).
    int barBottom();
    // The scroll content's height for a tab's reported height on a screen of the given height.
    static int contentHeightFor(double tabHeight, int screenHeight);

    std::shared_ptr<SchoolInfo> schInfo;
    bool isCollect = false;
    NavigationBarVisibility nv() const { return m_nv; }
    void setNv(NavigationBarVisibility nv);

    QScrollArea *mainScrollView() const { return m_mainScrollView; }
    QLabel *headerView() const { return m_headerView; }
    SwitchView *switchView() const { return m_switchView; }
    BarButtonItem *collectButton() const { return m_collectButton; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QPushButton *rankingButton() const { return m_rankingButton; }
    QList<QLabel *> tagLabels() const { return m_tagLabels; }
    SchoolEnrollViewController *enrollVC() const { return m_enrollVC; }
    SchoolIntroViewController *introVC() const { return m_introVC; }
    SchoolMajorViewController *majorVC() const { return m_majorVC; }
    SchoolEmploymentViewController *employmentVC() const { return m_employmentVC; }
    SchoolTabViewController *currentVC() const { return m_currentVC; }

    void configureData() override;
    void initUI() override;
    void getSchoolInfo();
    void reloadCurrentViewData() override;
    void scrollViewDidScroll(int y);
    void didSelectItem(qint64 index) override;
    void clickCollect();
    void gotoCollect();
    void operateCollect();
    void handleClickedCollect(bool flag);

    NavigationBarVisibility preferredNavigationBarVisibility() const override;

protected:
    void viewWillAppear(bool animated) override;
    QList<ViewController *> appearanceChildren() const override;

private:
    void initHeaderView();
    void replaceController(SchoolTabViewController *oldController, SchoolTabViewController *newController);
    void switchTab(SchoolTabViewController *sender, double height);
    void setHeart();

    QScrollArea *m_mainScrollView = nullptr;
    QWidget *m_content = nullptr;
    QLabel *m_headerView = nullptr;
    QLabel *m_logoView = nullptr;
    QLabel *m_nameLabel = nullptr;
    QList<QLabel *> m_tagLabels;
    QPushButton *m_rankingButton = nullptr;
    SwitchView *m_switchView = nullptr;
    BarButtonItem *m_collectButton = nullptr;
    QPointer<SchoolEnrollViewController> m_enrollVC;
    QPointer<SchoolIntroViewController> m_introVC;
    QPointer<SchoolMajorViewController> m_majorVC;
    QPointer<SchoolEmploymentViewController> m_employmentVC;
    QPointer<SchoolTabViewController> m_currentVC;
    NavigationBarVisibility m_nv = NavigationBarVisibility::CustomHidden;
    Dispatch::DelayedCall m_pendingCollect;
    int m_generation = 0;
};
