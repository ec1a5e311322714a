#pragma once

#include "Controller/BaseViewController.h"
#include "Model/ProvinceInfo.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

#include <QList>
#include <QPointer>
#include <QVariantList>

#include <optional>

class IndexedCollation;
class NavigationController;
class TableView;

// The province picker: a row with the province location services found, then every province of the
// shipped list in alphabetical sections with an index bar. A choice is stored as the current
// province (except for "submit_scoreline"), posted as "Notification_Selected_Location" with
// [select type, name], and the picker pops itself.
class SelectLocationViewController : public BaseViewController,
                                     public TableViewDataSource,
                                     public TableViewDelegate
{
    Q_OBJECT

public:
    static const QString kNotificationName; // "Notification_Selected_Location"

    explicit SelectLocationViewController(QObject *parent = nullptr);
    ~SelectLocationViewController() override;

    // "home", "submit_gaokao" or "submit_scoreline"; set before the push.
    QString selectType;
    // Opened by the wizard's score step: the bar's title turns black while shown.
    bool isOpenFromNewForm = false;

    TableView *locationTableView() const;
    const QVariantList &provinces() const;
    const QList<ProvinceInfo> &provinceInfoList() const;
    const QList<QList<ProvinceInfo>> &provinceResultList() const;

    void configureData() override;
    void initUI() override;

    // Pushes a picker of that select type on the opener's stack (nothing without a stack).
    static void pushFrom(ViewController *opener, const QString &selectType, bool hidesBottomBar = false);
    // The province a "Notification_Selected_Location" object names when it answers that select type.
    static std::optional<QString> chosenProvince(const QVariant &object, const QString &selectType);

    // Tests: read the province list from this file instead of the shipped one (empty: shipped).
    static void setAddressPathForTesting(const QString &path);

    // TableViewDataSource
    int numberOfSections(TableView *table) override;
    int numberOfRows(TableView *table, int section) override;
    TableViewCell *cellForRow(TableView *table, const TableViewIndexPath &indexPath) override;
    QStringList sectionIndexTitles(TableView *table) override;
    int sectionForSectionIndexTitle(TableView *table, const QString &title, int index) override;

    // TableViewDelegate
    qreal heightForRow(TableView *table, const TableViewIndexPath &indexPath) override;
    void didSelectRow(TableView *table, const TableViewIndexPath &indexPath) override;

protected:
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    bool isRefused(const QString &name) const;
    void setTitleColor(const QColor &color);

    QPointer<TableView> m_locationTableView;
    QVariantList m_provinces;
    QList<ProvinceInfo> m_provinceInfoList;
    IndexedCollation *m_collation = nullptr;
    QList<QList<ProvinceInfo>> m_provinceResultList;
    QPointer<NavigationController> m_titleColoredNavigation;
};
