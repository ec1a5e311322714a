#pragma once

#include "Controller/BaseViewController.h"
#include "Controller/Collect/CollectionLists.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

#include <QJsonArray>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>

class AttributedString;
class CollectionListCell;
class ExactImageView;
class MajorInfo;
class PagedList;
class QLabel;
class QPushButton;
class RefreshControl;
class RuleView;
class TableView;

// The student's collections: collected schools, majors, school-majors and careers, one kind per tab
// (tabs 1 to 4), each tab titled with its count. The counts live in three places kept in step here:
// the opener's array of four count texts (changed in place), the four count keys of the user settings
// and the server's lists. Rows open the item's page; a swipe removes an item at once and then on the
// server, and a refused removal takes the list from the server again. The career page tells of a
// changed career collection by "Notification_Collect_Job".
class CollectionListViewController : public BaseViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT

public:
    static const QString kNotificationCollectJob;
    // The count key of count index 0 to 3 ("user_collect_scjmaj_count" is spelled so).
    static QString countKey(int index);

    explicit CollectionListViewController(QObject *parent = nullptr);
    ~CollectionListViewController() override;

    int conditionIndex = 1; // the current tab: 1 schools, 2 majors, 3 school-majors, 4 careers
    bool isOpenFromHome = false;
    // The counts the screen shows when no opener shares its own array (set before the push).
    QStringList collectionCount{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    // The opener's array of four count texts, changed in place while the owner lives; without one
    // (or once the owner is gone) the screen counts on collectionCount.
    void setCollectionCount(QStringList *counts, QObject *owner);
    // The counts in use: the opener's shared array, else collectionCount.
    QStringList &counts();
    bool shouldReloadData() const { return m_shouldReloadData; }

    // Lines of the rows, with their styled ranges bounded to the text.
    static AttributedString rankLine(const QJsonValue &rankIndex);
    static AttributedString volunteerLine(const QString &formatKey, const QString &year, const QString &value);
    // The last two digits of a four-digit year text; a shorter text as it is, "-" when empty.
    static QString shortYear(const QString &year);

    void refreshList();
    void resetCollectionCountAtIndex(int index);
    void resetCollectionCountAtIndex(int index, int delta);
    void resetConditionTitleAtIndex(int index);
    void showNoneDataView();
    void clickCondition(int tag);
    void touchNoneDataView();
    void reloadCurrentViewData() override;
    void reloadCollectCount();
    void reloadTableViewData();
    void handleCollectJob();
    // The commit of a swipe (or the Delete key) on row r of the current tab.
    void commitDelete(int row);

    // What the screen shows, for its readers and tests.
    QList<QPushButton *> conditionButtons() const;
    RuleView *underline() const { return m_colorSplitView; }
    RuleView *separator() const { return m_separator; }
    TableView *tableView() const { return m_tableView; }
    RefreshControl *refreshHeader() const { return m_refreshHeader; }
    QWidget *noneDataView() const { return m_noneDataView; }
    QLabel *noneDataTitleLabel() const { return m_titleLabel; }
    QPushButton *noneDataButton() const { return m_noneDataButton; }
    QLabel *volunteerTitleLabel() const { return m_volunteerTitleLabel; }
    // Rows of tab 1 to 4 (absent: not loaded).
    std::optional<int> listSize(int tab) const;

    // TableViewDataSource / TableViewDelegate
    int numberOfRows(TableView *table, int section) override;
    TableViewCell *cellForRow(TableView *table, const TableViewIndexPath &indexPath) override;
    void didSelectRow(TableView *table, const TableViewIndexPath &indexPath) override;
    // The list's top inset (6 x W/375) above the first card, as a header of that height.
    qreal heightForHeader(TableView *table, int section) override;

protected:
    void configureData() override;
    void initUI() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutViews();
    void requestList(int tab);
    PagedList *makeList(int tab);
    void endRefreshIfDone(int tab);
    void removalAnswered(int tab, const std::optional<QJsonObject> &answer);
    QRectF underlineFrame(int tab);
    QRectF noneDataFrame();
    void setTouchesEnabled(bool enabled);

    QStringList *m_counts = nullptr;
    QPointer<QObject> m_countsOwner;
    int m_conditionVirtualCount = 4;
    QStringList m_conditionButtonTitles;
    QStringList m_imageArray;
    QStringList m_imageTitle;
    QList<QPushButton *> m_conditionButton;
    RuleView *m_colorSplitView = nullptr;
    RuleView *m_separator = nullptr;
    QPointer<TableView> m_tableView;
    RefreshControl *m_refreshHeader = nullptr;
    QWidget *m_noneDataView = nullptr;
    ExactImageView *m_imgView = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_noneText1 = nullptr;
    QLabel *m_noneText2 = nullptr;
    QPushButton *m_noneDataButton = nullptr;
    QLabel *m_volunteerTitleLabel = nullptr;

    CollectionLists m_rows;
    // One loader per tab; a tab that asks again drops its earlier answer.
    PagedList *m_lists[4];
    int m_selectedRow = -1;
    int m_selectedTab = 0;
    bool m_shouldReloadData = false;
    bool m_touchesEnabled = true;
};
