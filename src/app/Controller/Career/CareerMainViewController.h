#pragma once

#include "Controller/BaseViewController.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

#include <QPointer>
#include <QStringList>
#include <QVariantMap>

class BarButtonItem;

// The entry of the career browser: all careers, the personality test and the server's top lists,
// each a row that opens its list, and a bar button with the number of collected careers that opens
// the collected list (after a sign-in when signed out).
class CareerMainViewController : public BaseViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT

public:
    static constexpr qreal kHeaderHeight = 32.5;
    static constexpr qreal kRowHeight = 85;

    explicit CareerMainViewController(QObject *parent = nullptr);
    ~CareerMainViewController() override;

    QVariantMap dataDict;
    QStringList sectionTitle;
    bool isSelected = false;

    TableView *itemTableView() const { return m_itemTableView; }
    BarButtonItem *collectButton() const { return m_collectButton; }

    void configureData() override;
    void initUI() override;
    void getZhineng();
    void setCollectionCount(const QString &count);
    void gotoCareerList(const QString &type);
    void gotoShowCollect();
    void handleUserLogin();
    void handleCollectJob();

    int numberOfSections(TableView *table) override;
    int numberOfRows(TableView *table, int section) override;
    TableViewCell *cellForRow(TableView *table, const TableViewIndexPath &indexPath) override;
    qreal heightForHeader(TableView *table, int section) override;
    QWidget *viewForHeader(TableView *table, int section) override;
    bool headerIsCurrent(TableView *table, int section, QWidget *header) override;
    void didSelectRow(TableView *table, const TableViewIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    QVariantList ranks() const;
    void gotoTest();

    QPointer<TableView> m_itemTableView;
    BarButtonItem *m_collectButton = nullptr;
};
