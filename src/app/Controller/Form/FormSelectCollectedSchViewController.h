#pragma once

#include "Controller/BaseViewController.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class SchoolInfo;
class SelectCollectedSchoolDelegate;

// The student's collected schools, offered for a school slot without those already in its group. A
// choice goes to the school picker and the stack returns to the screen under it in one step.
class FormSelectCollectedSchViewController : public BaseViewController,
                                             public TableViewDataSource,
                                             public TableViewDelegate
{
    Q_OBJECT

public:
    explicit FormSelectCollectedSchViewController(QObject *parent = nullptr);
    ~FormSelectCollectedSchViewController() override;

    QStringList schoolIds;
    QString paramWenli;
    QString paramScore;
    QString paramLocName;
    SelectCollectedSchoolDelegate *delegate = nullptr; // not owned

    QList<std::shared_ptr<SchoolInfo>> schoolList;
    QVariantMap paramDict;

    void configureData() override;
    void initUI() override;
    void getSchoolData();
    void composeSchoolList();
    void reloadCurrentViewData() override;

    TableView *tableView() const { return m_tableView; }

    int numberOfRows(TableView *table, int section) override;
    TableViewCell *cellForRow(TableView *table, const TableViewIndexPath &indexPath) override;
    qreal heightForRow(TableView *table, const TableViewIndexPath &indexPath) override;
    qreal heightForHeader(TableView *, int) override { return 0; }
    void didSelectRow(TableView *table, const TableViewIndexPath &indexPath) override;

private:
    int m_generation = 0;
    QPointer<TableView> m_tableView;
};
