#pragma once

#include "Controller/BaseViewController.h"
#include "View/Select/SelectCoverViewDelegate.h"
#include "View/Select/SelectMaskViewDelegate.h"
#include "View/Select/SelectPageViewDelegate.h"
#include "ui/PagedList.h"

#include <QJsonObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <array>
#include <optional>

class AlertController;
class PagingScrollView;
class SelectMaskView;
class SelectPageView;
class UIButtonWithRichLabel;

// The earlier select screen (tab 1 of the score root): three result lists for the student's exam
// profile (schools, majors, school-major wishes) with live counts on three tabs, each list asked for
// 20 at a time under its own conditions and sort; the school and major pages open a filter panel that
// hands its conditions back here.
class SelectMainViewController : public BaseViewController,
                                 public SelectPageViewDelegate,
                                 public SelectCoverViewDelegate,
                                 public SelectMaskViewDelegate
{
    Q_OBJECT

public:
    static const QString kSelectSchool; // "Notification_Select_School"

    explicit SelectMainViewController(QObject *parent = nullptr);
    ~SelectMainViewController() override;

    enum List { School = 0, Major = 1, Wish = 2 };

    // Set by the opener; while set, each appearance offers the guide instead of the first-use overlay.
    bool shouldLoadGuide = false;
    bool noDataFlag = false;
    QList<QStringList> sortTitleList;
    // The conditions each list sent last ("start" and "count" included).
    QVariantMap schoolSearchConditionDict;
    QVariantMap majorSearchConditionDict;
    QVariantMap wishSearchConditionDict;
    int currentPage = 0;
    // The page each list asked for last (0 for its first 20 rows).
    int schoolPage = 0;
    int majorPage = 0;
    int wishPage = 0;

    void configureData() override;
    void initUI() override;

    void selectTabButton(UIButtonWithRichLabel *button);
    void switchScrollViewPage(int page);
    void showPagesInView(int x);
    void gotoSearch();
    void gotoSelectPage(const QVariant &page);
    void gotoAddScore();
    void gotoSelectBatch(const QVariant &batch);
    void gotoSwitchScore(const QVariant &score);

    // The lists. No conditions: the defaults built from the settings.
    void requestSelectSchool(const std::optional<QVariantMap> &conditions, bool isLoadMore);
    void requestSelectMajor(const std::optional<QVariantMap> &conditions, bool isLoadMore);
    void requestSelectWish(const std::optional<QVariantMap> &conditions, bool isLoadMore);
    void requestGetBatchList();
    // Shows the guide once per installation.
    void loadGuide();

    // SelectPageViewDelegate
    void gotoSelectCondition() override;
    void gotoLeftSort() override;
    void gotoMiddleSort() override;
    void gotoRightSort() override;
    void openURL(const QString &address) override;
    void loadData() override;
    void loadMoreData() override;

    // SelectMaskViewDelegate
    void gotoSelectSchool() override;
    void gotoSelectMajor() override;
    void gotoSelectWish() override;
    void gotoShowGuide() override;

    // SelectCoverViewDelegate
    void gotoSelect(const QVariantMap &conditions, int selectInfoType, int conditionCount) override;
    void gotoHiddeCoverView() override;

    UIButtonWithRichLabel *schoolTabButton() const { return m_tabButtons[School]; }
    UIButtonWithRichLabel *majorTabButton() const { return m_tabButtons[Major]; }
    UIButtonWithRichLabel *wishTabButton() const { return m_tabButtons[Wish]; }
    QWidget *tabSignView() const { return m_tabSignView; }
    PagingScrollView *mainScrollView() const;
    SelectPageView *page(int index) const;
    PagedList *list(int index) const { return m_lists.at(size_t(index)); }
    QWidget *backgroundMaskView() const;
    QWidget *coverView(int selectInfoType) const;
    SelectMaskView *maskView() const;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showNoData();
    void loadTabButtons();
    void loadContentView();
    void layoutViews();
    void makeList(int index);
    // The page's sort buttons, list, filter button and the list's pull header and footer, made once.
    void makePageViews(int index);
    void sendList(int index, const PagedList::Done &done);
    PagedList::Page takeAnswer(int index, const QJsonObject &answer, bool replace);
    // Turns an answer into rows of its page (replacing them or appended); returns how many came and
    // sets the server's total.
    int addRows(int index, const QJsonObject &answer, bool replace, qint64 &count);
    // The answers a page out of sight kept, turned into its rows as it comes into view.
    void takeHeldAnswers(int index);
    void requestList(int index, const std::optional<QVariantMap> &conditions, bool isLoadMore);
    void sort(const char *key);
    QVariantMap &conditionsOf(int index);
    int &counterOf(int index);
    // The filter panel for selectInfoType (0 school, 1 major), made on first use with this screen as
    // its delegate and built; none while the panels are not part of the program.
    QWidget *makeCoverView(int selectInfoType);

    std::array<UIButtonWithRichLabel *, 3> m_tabButtons{};
    QWidget *m_tabSignView = nullptr;
    QPointer<PagingScrollView> m_mainScrollView;
    std::array<QPointer<SelectPageView>, 3> m_pages;
    std::array<PagedList *, 3> m_lists{};
    // The answers of a page out of sight, kept as they came until it comes into view (with whether
    // each replaced the rows before it) and how many rows they hold: turning them into rows was a good
    // part of the screen's open, for pages a student may never look at.
    struct HeldAnswers
    {
        QList<std::pair<QJsonObject, bool>> answers;
        int rows = 0;
    };
    std::array<HeldAnswers, 3> m_held;
    QPointer<QWidget> m_backgroundMaskView;
    QPointer<SelectMaskView> m_maskView;
    std::array<QPointer<QWidget>, 2> m_coverViews;
    QPointer<AlertController> m_noDataAlert;
};
