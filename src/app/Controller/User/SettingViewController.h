#pragma once

#include "Controller/BaseViewController.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

#include <QStringList>

class TableView;

// The settings screen: the version, the about-us and user-protocol pages and, while signed in,
// sign-out behind a confirmation.
class SettingViewController : public BaseViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT

public:
    explicit SettingViewController(QObject *parent = nullptr);
    ~SettingViewController() override;

    QStringList itemTitleArray;
    QString versionText;

    TableView *itemTableView() const { return m_tableView; }
    void openURLOnWebView(const QString &address);
    // The sign-out confirmation's answer: 1 is the exit button.
    void alertView(int buttonIndex);

    void configureData() override;
    void initUI() override;

    int numberOfRows(TableView *table, int section) override;
    TableViewCell *cellForRow(TableView *table, const TableViewIndexPath &indexPath) override;
    qreal heightForHeader(TableView *table, int section) override;
    void didSelectRow(TableView *table, const TableViewIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TableView *m_tableView = nullptr;
};
