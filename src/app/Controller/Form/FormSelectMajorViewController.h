#pragma once

#include "Controller/BaseViewController.h"
#include "ui/TableView.h"
#include "Controller/Form/SelectCollectedMajDelegate.h"
#include "Controller/Form/SelectSearchMajorDelegate.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <memory>

class PagedList;
class MajorInfo;
class SelectMajorDelegate;

// The major picker of a form slot: the majors the server recommends at the slot's school, in one
// request, without those already in the slot. Its first row leads to the collected majors of that
// school; a choice reaches the delegate unchanged before the picker leaves the stack.
class FormSelectMajorViewController : public BaseViewController,
                                      public TableViewDataSource,
                                      public TableViewDelegate,
                                      public SelectCollectedMajDelegate,
                                      public SelectSearchMajorDelegate
{
    Q_OBJECT

public:
    explicit FormSelectMajorViewController(QObject *parent = nullptr);
    ~FormSelectMajorViewController() override;

    // Inputs, set before the screen is shown.
    QString schoolId;
    QString batch;
    QString zhinengId; // no screen sets it: it goes out absent
    QStringList majorIds;
    QString paramWl;
    QString paramScore;
    QString paramLocName;
    SelectMajorDelegate *delegate = nullptr; // not owned; outlives the picker (it lies under it)

    QList<std::shared_ptr<MajorInfo>> majorList;

    void configureData() override;
    void initUI() override;
    void getMajorData();
    void composeMajorList();
    void reloadCurrentViewData() override;
    // Opens the keyword search of majors; no control of this screen calls it.
    void gotoSearch();

    void didFinishSelectCollectedMajor(const MajorInfo &major) override;
    void didFinishSelectSearchMajor(const MajorInfo &major) override;

    TableView *tableView() const { return m_tableView; }

    int numberOfSections(TableView *) override { return 2; }
    int numberOfRows(TableView *table, int section) override;
    TableViewCell *cellForRow(TableView *table, const TableViewIndexPath &indexPath) override;
    qreal heightForRow(TableView *table, const TableViewIndexPath &indexPath) override;
    qreal heightForHeader(TableView *table, int section) override;
    qreal heightForFooter(TableView *, int) override { return 0.1; }
    void didSelectRow(TableView *table, const TableViewIndexPath &indexPath) override;

private:
    void setUpMajors();
    void openCollected();

    // The majors come in one answer; asking again drops the earlier one.
    PagedList *m_majors = nullptr;
    QPointer<TableView> m_tableView;
};
