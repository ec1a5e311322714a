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

class MajorInfo;
class SelectCollectedMajDelegate;

// The student's collected majors of the slot's school, without those already in the slot. A choice
// goes to the major picker and the stack returns to the screen under it in one step.
class FormSelectCollectedMajViewController : public BaseViewController,
                                             public TableViewDataSource,
                                             public TableViewDelegate
{
    Q_OBJECT

public:
    explicit FormSelectCollectedMajViewController(QObject *parent = nullptr);
    ~FormSelectCollectedMajViewController() override;

    QStringList majorIds;
    QString schoolId;
    QString paramWl;
    QString paramScore;
    QString paramLocName;
    SelectCollectedMajDelegate *delegate = nullptr; // not owned

    QList<std::shared_ptr<MajorInfo>> majorList;
    QVariantMap paramDict; // built once when the screen loads; the reload view sends it again

    void configureData() override;
    void initUI() override;
    void getMajorData();
    void composeMajorList();
    void reloadCurrentViewData() override;

    TableView *tableView() const { return m_tableView; }

    int numberOfRows(TableView *table, int section) override;
    TableViewCell *cellForRow(TableView *table, const TableViewIndexPath &indexPath) override;
    qreal heightForRow(TableView *table, const TableViewIndexPath &indexPath) override;
    qreal heightForHeader(TableView *, int) override { return 0.1; }
    void didSelectRow(TableView *table, const TableViewIndexPath &indexPath) override;

private:
    int m_generation = 0;
    QPointer<TableView> m_tableView;
};
