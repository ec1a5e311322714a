#pragma once

#include "Controller/BaseViewController.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

#include <QList>
#include <QPointer>

#include <memory>

class RankInfo;

// The rankings the server offers, grouped in sections, one row per ranking with its title; a tap opens
// that ranking's page. Asks the server each time it is opened; keeps nothing.
class RankingMainViewController : public BaseViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT

public:
    static constexpr qreal kSectionHeaderHeight = 0.06;

    explicit RankingMainViewController(QObject *parent = nullptr);
    ~RankingMainViewController() override;

    // Row height, set when the screen loads.
    static qreal rowHeight;

    QList<std::shared_ptr<RankInfo>> rankingList() const { return m_rankingList; }
    void setRankingList(const QList<std::shared_ptr<RankInfo>> &list);
    TableView *itemTableView() const { return m_itemTableView; }

    void configureData() override;
    void initUI() override;
    void getRankData();
    void openURLOnWebView(const QString &address);
    // Opens the address attached to the sender (nothing on this page calls it).
    void clickRanking(QObject *sender);

    int numberOfSections(TableView *table) override;
    int numberOfRows(TableView *table, int section) override;
    TableViewCell *cellForRow(TableView *table, const TableViewIndexPath &indexPath) override;
    qreal heightForRow(TableView *table, const TableViewIndexPath &indexPath) override;
    qreal heightForHeader(TableView *table, int section) override;
    void didSelectRow(TableView *table, const TableViewIndexPath &indexPath) override;

signals:
    // The ranking answer was handled (shown, or refused with its reason).
    void rankDataHandled();

private:
    QList<std::shared_ptr<RankInfo>> m_rankingList;
    QPointer<TableView> m_itemTableView;
};
