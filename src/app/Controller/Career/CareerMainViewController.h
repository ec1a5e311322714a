#pragma once

#include "Controller/BaseViewController.h"
#include "ui/AttributedString.h"
#include "ui/PaintedItems.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

#include <QPointer>
#include <QStringList>
#include <QVariantMap>

class BarButtonItem;

// A section's title over the career home's rows, painted by its header (a label in a holder cost two
// widgets, their polish and paint at every open). A screen reader meets the title as the header's one
// text, where it is drawn.
class CareerSectionHeader : public QWidget, public PaintedItemSource
{
public:
    static constexpr qreal kTitleLeft = 21.5; // the title starts at a half point
    static constexpr qreal kTitleHeight = 30;

    CareerSectionHeader(const QString &title, QWidget *parent);

    QString title() const { return m_runs.string(); }
    // The title as drawn, and its box in the header's points.
    const AttributedString &runs() const { return m_runs; }
    QRectF titleFrame() const;

    int paintedItemCount() const override { return 1; }
    QRect paintedItemRect(int) const override { return titleFrame().toAlignedRect(); }
    QString paintedItemName(int) const override { return title(); }
    QAccessible::Role paintedItemRole(int) const override { return QAccessible::StaticText; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AttributedString m_runs;
};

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
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static constexpr int kTableTop = 5; // the table's top inset

    QVariantList ranks() const;
    void gotoTest();

    QPointer<TableView> m_itemTableView;
    BarButtonItem *m_collectButton = nullptr;
};
