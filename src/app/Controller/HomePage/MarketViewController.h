#pragma once

#include "Controller/BaseViewController.h"
#include "Controller/Form/SelectMajorDelegate.h"
#include "Controller/Form/SelectSchoolDelegate.h"
#include "View/POHorizontalListDelegate.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

class ExactImageView;
class PlacedLabel;
class ActivityAlertView;
class ListItem;
class POHorizontalList;
class QLabel;
class QPushButton;
class TableView;

// The market home of an earlier version: a blue header with a picture, a line of text and a button
// to the target dashboard, and two sideways strips of tools (schools, majors), each opening a page of
// another part of the app. On load a student without a score and track is sent to score entry;
// otherwise the campaign check of the home screens runs once.
class MarketViewController : public BaseViewController,
                             public TableViewDataSource,
                             public TableViewDelegate,
                             public POHorizontalListDelegate,
                             public SelectSchoolDelegate,
                             public SelectMajorDelegate
{
    Q_OBJECT

public:
    // The tool numbers each item carries in its tag.
    enum Tool {
        SearchSchool = 0,
        SearchMajor = 1,
        SchoolRanking = 2,
        MajorRanking = 3,
        Test = 4,
        Career = 5,
        SearchScore = 6,
    };

    explicit MarketViewController(QObject *parent = nullptr);

    TableView *tableView() const { return m_tableView; }
    QList<ListItem *> selectSchoolItemList() const { return m_selectSchoolItemList; }
    QList<ListItem *> selectMajorItemList() const { return m_selectMajorItemList; }
    bool isLoadLoginView() const { return m_isLoadLoginView; }
    void setIsLoadLoginView(bool pending) { m_isLoadLoginView = pending; }
    QPushButton *meButton() const { return m_meButton; }
    QPushButton *experienceButton() const { return m_experienceButton; }
    // The header's picture and line of text, as drawn.
    ExactImageView *headerPicture() const { return m_headerPicture; }
    PlacedLabel *headerText() const { return m_headerText; }
    ExactImageView *meIcon() const { return m_meIcon; }
    POHorizontalList *schoolList() const;
    POHorizontalList *majorList() const;
    ActivityAlertView *activityAlertView() const;

    // Row heights for the current screen width: the header, then each strip.
    static qreal headerHeight();
    static qreal stripHeight();

    void initUI() override;

    void gotoExperience();
    void gotoUserCenter();
    void gotoInput();
    void openURLOnWebView(const QString &address);
    void showActivityAlertView();
    void handleUserLogin();
    void handleUserGiveupLogin();
    void syncUserConfig();
    void gotoFormSelectSchList();
    void gotoFormSelectMajList();

    // POHorizontalListDelegate
    void didSelectItem(ListItem *item) override;
    // SelectSchoolDelegate, SelectMajorDelegate
    void didFinishSelectSchool(const SchoolInfo &school) override;
    void didFinishSelectMajor(const MajorInfo &major) override;

    // TableViewDataSource, TableViewDelegate
    int numberOfRows(TableView *table, int section) override;
    TableViewCell *cellForRow(TableView *table, const TableViewIndexPath &indexPath) override;
    qreal heightForRow(TableView *table, const TableViewIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    StatusBarStyle preferredStatusBarStyle() const override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ListItem *makeItem(Tool tool, const char *icon, const char *captionKey, QWidget *parent);
    // Each strip's tools, made in the strip.
    void makeSchoolItems(QWidget *parent);
    void makeMajorItems(QWidget *parent);
    void showActivityAlertView(const QVariantMap &user);
    void configureHeader(TableViewCell *cell);
    void layoutHeader();
    void layoutViews();

    TableView *m_tableView = nullptr;
    QList<ListItem *> m_selectSchoolItemList;
    QList<ListItem *> m_selectMajorItemList;
    bool m_isLoadLoginView = false;
    bool m_inputPending = false;
    QPushButton *m_meButton = nullptr;
    QPushButton *m_experienceButton = nullptr;
    QPointer<TableViewCell> m_headerCell;
    ExactImageView *m_headerPicture = nullptr;
    PlacedLabel *m_headerText = nullptr;
    ExactImageView *m_meIcon = nullptr;
    QWidget *m_whiteView = nullptr;
    QPointer<POHorizontalList> m_schoolList;
    QPointer<POHorizontalList> m_majorList;
    QPointer<ActivityAlertView> m_activityAlertView;
};
