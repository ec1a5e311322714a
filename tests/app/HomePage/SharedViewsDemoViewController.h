/*
 * Declares a screen that is data source and delegate to several list views at once, so that they
 * share one set of data and choices. The data members are filled once by configureData, and the
 * choice members change as the views report taps. The views are held through QPointers, which are
 * null until initUI has run and again after a view is deleted. Callbacks that can come early
 * therefore check the pointer first.
 */
#pragma once

#include "Controller/BaseViewController.h"
#include "View/AttachedCellDelegate.h"
#include "View/JSDropDownMenuDataSource.h"
#include "View/JSDropDownMenuDelegate.h"
#include "View/PickerTableViewDelegate.h"
#include "View/SwitchViewDelegate.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

#include <QPointer>
#include <QStringList>
#include <QVariantList>

class BackdropView;
class JSDropDownMenu;
class QLabel;
class QPushButton;
class SinglePickerTableView;
class SwitchView;
class TableView;

// A test screen that puts the shared list views to work together, as a screen of the home tab
// would: a tab strip over three pages: the filter menu over a line of the choices
// made (provinces and batches from the program's data files), an expandable major catalogue, and
// an industry condition with its drop-down picker.
class SharedViewsDemoViewController : public BaseViewController,
                                      public JSDropDownMenuDataSource,
                                      public JSDropDownMenuDelegate,
                                      public SwitchViewDelegate,
                                      public PickerTableViewDelegate,
                                      public AttachedCellDelegate,
                                      public TableViewDataSource,
                                      public TableViewDelegate
{
    Q_OBJECT

public:
    explicit SharedViewsDemoViewController(QObject *parent = nullptr);
    ~SharedViewsDemoViewController() override;

    // The accessors hand out the views without giving up ownership and return null before initUI
    // has run.
    SwitchView *switchView() const;
    JSDropDownMenu *dropDownMenu() const;
    QLabel *selectionLabel() const;
    TableView *catalogueTableView() const;
    QPushButton *industryButton() const;
    SinglePickerTableView *industryPicker() const;
    QWidget *industryMask() const;
    int currentPage() const;

    // --- the menu's data source and delegate ---
    qint64 menuNumberOfRowsInColumn(JSDropDownMenu *menu, qint64 column, qint64 leftOrRight, qint64 leftRow) override;
    // Row 0 of the province column is "any", so its other rows are one ahead of the province list.
    QString menuTitleForRowAtIndexPath(JSDropDownMenu *menu, const JSIndexPath &indexPath) override;
    QString menuTitleForColumn(JSDropDownMenu *menu, qint64 column) override;
    double widthRatioOfLeftColumn(qint64 column) override;
    bool haveRightTableViewInColumn(qint64 column) override;
    // Returns no value for the batch column, which is a grid without a left table.
    std::optional<qint64> currentLeftSelectedRow(qint64 column) override;
    std::optional<qint64> numberOfColumnsInMenu(JSDropDownMenu *menu) override;
    std::optional<bool> displayByCollectionViewInColumn(qint64 column) override;
    void menuDidSelectRowAtIndexPath(JSDropDownMenu *menu, const JSIndexPath &indexPath) override;
    void menuDidConfirmFilter(JSDropDownMenu *menu, const QList<qint64> &selectedIndexes) override;

    // --- the strip, the picker and the catalogue ---
    void didSelectItem(qint64 index) override;
    void didSelectIndex(qint64 index) override;
    // Reports a major tapped in an open category. It shares its name with the strip's callback,
    // and the argument list alone tells the two apart.
    void didSelectItem(const QVariant &majorId, const QVariant &diplomaType) override;
    int numberOfRows(TableView *table, int section) override;
    TableViewCell *cellForRow(TableView *table, const TableViewIndexPath &indexPath) override;
    qreal heightForRow(TableView *table, const TableViewIndexPath &indexPath) override;
    void didSelectRow(TableView *table, const TableViewIndexPath &indexPath) override;

protected:
    void configureData() override;
    void initUI() override;
    void viewWillDisappear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // One shape for three lists: subjects and filters use the values, the catalogue uses the
    // majors.
    struct Group
    {
        QString name;
        // The first value stands for no condition, so index 0 is left out of the line of choices.
        QStringList values;
        // Maps that are read by their major_id and major_name keys.
        QVariantList majors;
    };
    void layoutPages();
    void showPage(int index);
    void updateSelectionText();
    void toggleIndustryPicker();
    QStringList batchNames() const;
    // The catalogue's rows: (category, attached?) in order.
    QList<QPair<int, bool>> catalogueRows() const;

    QStringList m_provinces;
    // Keyed by province name; each value is a list of maps with a name.
    QVariantMap m_batches;
    QList<Group> m_subjects;
    QList<Group> m_filters;
    QList<Group> m_catalogue;
    QStringList m_industries;

    // Empty means any province.
    QString m_province;
    // Cleared whenever a province row is chosen, as it may not exist in the new one.
    QString m_batch;
    // Left row of the subject column, kept apart from the value because it can change without one
    // being picked.
    qint64 m_subjectRow = 0;
    QString m_subjectValue;
    // Runs parallel to m_filters and is replaced as a whole when the menu confirms.
    QList<qint64> m_filterChoices;
    // Runs parallel to m_catalogue; true while the majors of that category are listed.
    QList<bool> m_open;

    QPointer<SwitchView> m_switchView;
    QPointer<QWidget> m_schoolsPage;
    QPointer<JSDropDownMenu> m_menu;
    QPointer<QLabel> m_selectionLabel;
    QPointer<TableView> m_catalogueTable;
    QPointer<QWidget> m_industryPage;
    QPointer<QPushButton> m_industryButton;
    QPointer<SinglePickerTableView> m_picker;
    // Has a parent widget only while it is up, and that is used as its shown flag.
    QPointer<BackdropView> m_mask;
    int m_page = 0;
};
