#pragma once

#include "Controller/BaseViewController.h"
#include "Controller/V3/TargetConditionLabels.h"
#include "Controller/V3/TargetOptionTables.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

#include <QAccessible>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class BarButtonItem;
class DimmingView;
class PagingScrollView;
class QLabel;
class QPushButton;
class RecommendCounter;
class RuleView;
class TableView;
class TitleTabButton;
class Toolbar;

// The intent filter screen: nine intent conditions on a school tab and a major tab. A tap on a
// condition row slides up a multiple-choice picker of the condition's options; a confirmed choice
// rewrites the condition's key in the working filter and asks at once how many schools and majors it
// recommends now, shown on the two tab buttons. Each time the screen goes away the ten intent keys are
// stored in the recommendation filter and "Notification_Home_Refresh_Data" is posted.
//
// The opener hands over its own request dictionary in paramDict (the same object), which the screen
// edits in place; without one the screen starts from the stored filter, or from the profile settings
// when none is stored.
class TargetViewController : public BaseViewController,
                             public TableViewDataSource,
                             public TableViewDelegate,
                             private QAccessible::ActivationObserver
{
    Q_OBJECT

public:
    explicit TargetViewController(QObject *parent = nullptr);
    ~TargetViewController() override;

    // The working filter: the opener's request dictionary; set before the push.
    std::shared_ptr<QVariantMap> paramDict;

    bool isSelectLeftOrRight = true; // the school tab is current
    bool isBKOrZK = true;            // false at the vocational level ("batch" begins with "zk")
    int schoolSelectItem = 0;
    int majorSelectItem = 0;
    QVariantList pickDataList;
    QList<int> pickSelectIndexPaths; // ticked picker rows, in the order they were ticked
    qint64 schoolCount = 0;
    qint64 majorCount = 0;

    // The stored values of each condition, one list per filter key.
    QStringList hotCitySelectList;
    QStringList provinceSelectList;
    QStringList schoolTypeSelectArr;
    QStringList schoolLevelSelectArr;
    QStringList masterRatioSelectArr;
    QStringList abroadRatioSelectArr;
    QStringList fmRatioSelectArr;
    QStringList majorCategorySelectArr;
    QStringList majorFMRatioSelectArr;
    QStringList majorAbroadSelectArr;

    const TargetOptionTables &tables() const;

    PagingScrollView *mainScrollView() const;
    TableView *leftTableView() const;
    // The major conditions' list: made when its page first comes into view or a screen reader starts.
    TableView *rightTableView() const;
    TableView *pickerTableView() const;
    QPushButton *leftButton() const;
    QPushButton *rightButton() const;
    RuleView *selectedFlagView() const;
    Toolbar *pickerToolbar() const;
    QLabel *titleItem() const;
    BarButtonItem *cancelItem() const;
    BarButtonItem *sureItem() const;
    DimmingView *pickerBackgroundView() const;
    // The dimming view is up (rows of the condition tables ignore taps meanwhile).
    bool isPickerShown() const;
    // The major conditions' rows are made: their page has come into view (until then the list is
    // empty, out of sight beside the school conditions).
    bool majorRowsShown() const { return m_majorRowsShown; }

    void configureData() override;
    void initUI() override;

    void getNumData();
    void selectLeft();
    void selectRight();
    void showPickerView();
    void gotoCancelPickerView();
    void gotoDonePickerView();
    // Writes one key of the working filter from a selection: the list string of its values, or no key
    // when it holds none (or "any").
    void composeParamDict(const QStringList &selection, const QString &key);
    // Appends the values of the key's list string in the working filter to the selection.
    void initSelectData(const QString &key, QStringList &selection);
    // Stores the intent keys of the working filter and posts "Notification_Home_Refresh_Data".
    void gotoDone();
    // An ease-in-ease-out animation of a view's "frame" (QRect values) or "opacity" (numbers; the
    // view's opacity property), under the key "fade"; completion runs when it ends.
    void runViewAnimation(QWidget *view, const QVariant &from, const QVariant &to, int durationMs,
                          const QString &property, std::function<void()> completion);

    // Label composers of the condition rows (see TargetConditionLabels).
    static QString composeShowText(const QString &listString)
    {
        return TargetConditionLabels::composeShowText(listString);
    }
    static QString composeShowTextWithDataArr(const QString &listString, const QVariantList &table)
    {
        return TargetConditionLabels::composeShowTextWithDataArr(listString, table);
    }
    static QString composeLocation(const QString &listString, const QVariantList &table)
    {
        return TargetConditionLabels::composeLocation(listString, table);
    }
    static QString composeShowLocation(const QVariantMap &filter, const QVariantList &areaList)
    {
        return TargetConditionLabels::composeShowLocation(filter, areaList);
    }

    // The label of a condition row from the working filter: its title when the key holds no value.
    QString labelForRow(bool schoolTab, int row) const;
    // The filter key(s) of a condition row.
    static QStringList keysForRow(bool schoolTab, int row);
    // The rows refused at the vocational level: school rows 2 to 4, major row 2.
    static bool isRefusedAtVocationalLevel(bool schoolTab, int row);

    // Tests: read the region table from these files (empty: the shipped ones).
    static void setResourcePathsForTesting(const QString &provincePath, const QString &locPath);

    // TableViewDataSource
    int numberOfRows(TableView *table, int section) override;
    TableViewCell *cellForRow(TableView *table, const TableViewIndexPath &indexPath) override;
    // TableViewDelegate
    qreal heightForRow(TableView *table, const TableViewIndexPath &indexPath) override;
    void didSelectRow(TableView *table, const TableViewIndexPath &indexPath) override;

protected:
    void viewWillDisappear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutViews();
    void ensurePicker();
    void makeMajorList();
    void accessibilityActiveChanged(bool active) override
    {
        if (active)
            makeMajorList();
    }
    void showMajorRows();
    // Places the flag under the tabs for the pager's offset.
    void placeFlag(int pagerOffset);
    void updateTabTitles();
    void selectConditionRow(bool schoolTab, int row);
    void selectPickerRow(int row);
    void showCounts(qint64 schools, qint64 majors);
    void tearDownPicker();
    void ensureDimmingView();
    QVariantMap countBody() const;
    QStringList *selectionFor(bool schoolTab, int row);
    QVariantList optionTableFor(bool schoolTab, int row) const;
    QList<int> tickedRowsForCurrentSelection();
    bool regionPickerOpen() const;
    int topInWindow() const;
    int pickerTop() const; // T in the view's coordinates
    QRect dimmingStrip() const;

    std::unique_ptr<TargetOptionTables> m_tables;
    bool m_pickerSchoolTab = true; // the tab of the condition the picker shows
    bool m_pickerPlacedUp = false; // the list and toolbar are (or are sliding) in place
    bool m_majorRowsShown = false;
    RecommendCounter *m_counter = nullptr;

    QPointer<PagingScrollView> m_mainScrollView;
    QPointer<TableView> m_leftTableView;
    QPointer<TableView> m_rightTableView;
    QPointer<QWidget> m_majorPage; // the pager's second page, which the major list fills
    QPointer<TableView> m_pickerTableView;
    QPointer<TitleTabButton> m_leftButton;
    QPointer<TitleTabButton> m_rightButton;
    QPointer<RuleView> m_divider;
    QPointer<RuleView> m_selectedFlagView;
    QPointer<RuleView> m_flagLine;
    QPointer<Toolbar> m_pickerToolbar;
    QPointer<QLabel> m_titleItem;
    QPointer<BarButtonItem> m_cancelItem;
    QPointer<BarButtonItem> m_sureItem;
    QPointer<DimmingView> m_pickerBackgroundView;
};
