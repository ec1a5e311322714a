#pragma once

#include "Controller/BaseViewController.h"
#include "View/PickerTableViewDelegate.h"
#include "View/SinglePickerTableView.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/TableViewIndexPath.h"

#include <QPointer>
#include <QStringList>
#include <QVariantList>

#include <optional>

class BackdropView;
class BarButtonItem;
class PagedList;
class QPushButton;
class RefreshControl;
class RuleView;

// The careers of one list type, fetched once and then filtered by trade and sorted on the device:
// all careers (with a bar of three sort conditions), a top list (salary, educational background,
// female) or the collected careers ("mark"). The collected list follows "Notification_Collect_Job":
// it drops exactly the career that was uncollected and asks again when it cannot tell.
class CareerListViewController : public BaseViewController,
                                 public TableViewDataSource,
                                 public TableViewDelegate,
                                 public PickerTableViewDelegate
{
    Q_OBJECT

public:
    static constexpr int kConditionBarHeight = 38;

    explicit CareerListViewController(QObject *parent = nullptr);
    ~CareerListViewController() override;

    QString dataTyle;
    int conditionIndex = 1; // 1 salary, 2 graduate rate, 3 female ratio, 4 collected
    QString rightText;
    QVariantList careerDataList;
    QVariantList currentDataList;
    QStringList pickerData;
    std::optional<TableViewIndexPath> selectedIndexPath;

    // The list type the screen works with: one of the five, else "all".
    static QString resolvedType(const QString &type);
    // The 13 entries of the trade filter; the first keeps every trade.
    static QStringList tradeNames();
    // Descending by the condition's value ("salary5", "master_ratio", "female_ratio"); ties keep
    // their order.
    static void sortRows(QVariantList &rows, int conditionIndex);
    // The table's inset above its first row (8 on a 375-wide screen): the rows scroll through it.
    static qreal contentInsetTop();

    TableView *tableView() const { return m_tableView; }
    BarButtonItem *tradeButton() const { return m_rightBarButtonItem; }
    // The trade picker: null until the trade button is first pressed.
    SinglePickerTableView *pickerTableView() const { return m_pickerTableView; }
    BackdropView *maskView() const { return m_maskView; }
    QWidget *noneDataView() const { return m_noneDataView; }
    QList<QPushButton *> conditionButtons() const { return m_conditionButtons; }
    RefreshControl *refreshHeader() const { return m_refreshHeader; }
    qint64 selectedTradeIndex() const { return m_tradeIndex; }
    // Rows fetched and shown: the request answered at least once.
    bool hasAnswer() const { return m_hasAnswer; }

    void initUI() override;
    void getCareerListData();
    void updateListData();
    void sortDataBaseOnCondition();
    void clickCareerCondition(QPushButton *button);
    void selectTrade();
    void didSelectIndex(qint64 index) override;
    void hidePickerView();
    void handleCollectJob(const QVariant &object);
    void touchNoneDataView();
    void reloadCurrentViewData() override;
    void pushDetailViewController();

    int numberOfRows(TableView *table, int section) override;
    TableViewCell *cellForRow(TableView *table, const TableViewIndexPath &indexPath) override;
    // The table's content inset, as a header of its height over the rows.
    qreal heightForHeader(TableView *table, int section) override;
    void didSelectRow(TableView *table, const TableViewIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildConditionBar();
    void showNoneDataView();
    void setUpCareers();
    void refillCurrentList();
    void layoutViews();
    void setMaskShown(bool shown);
    SinglePickerTableView *tradePicker();
    void storeCollectedCount();

    QPointer<TableView> m_tableView;
    QWidget *m_conditionBar = nullptr;
    RuleView *m_conditionLine = nullptr;
    QList<QPushButton *> m_conditionButtons;
    QPointer<BarButtonItem> m_rightBarButtonItem;
    QPointer<SinglePickerTableView> m_pickerTableView;
    BackdropView *m_maskView = nullptr;
    QWidget *m_noneDataView = nullptr;
    RefreshControl *m_refreshHeader = nullptr;
    qint64 m_tradeIndex = 0;
    bool m_hasAnswer = false;
    bool m_sorted = false;     // a condition or trade was chosen: rows follow the condition's order
    bool m_needsFetch = false; // the held rows may be out of step with the server
    // The careers come in one answer; asking again drops the earlier one.
    PagedList *m_careers = nullptr;
};
