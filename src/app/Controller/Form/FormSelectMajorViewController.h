#pragma once

#include "Controller/Form/FormPickerViewController.h"
#include "Controller/Form/SelectCollectedMajDelegate.h"
#include "Controller/Form/SelectSearchMajorDelegate.h"
#include "ui/TableView.h"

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
class FormSelectMajorViewController : public FormPickerViewController,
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

protected:
    int rowCount() const override { return int(majorList.size()); }
    TableViewCell *cellAt(TableView *table, int row) override;
    qreal rowHeight() const override;
    void chooseRow(int row) override;
    void openCollected() override;

private:
    void setUpMajors();

    // The majors come in one answer; asking again drops the earlier one.
    PagedList *m_majors = nullptr;
    QPointer<TableView> m_tableView;
};
