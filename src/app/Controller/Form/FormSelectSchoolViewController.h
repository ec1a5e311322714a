#pragma once

#include "Controller/Form/FormPickerViewController.h"
#include "Controller/Form/SelectCollectedSchoolDelegate.h"
#include "Controller/Form/SelectSearchSchoolDelegate.h"
#include "Network/BaseRequestInfo.h"
#include "ui/TableView.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <memory>

class FormSearchStrip;
class FormNetworkUtil;
class QPushButton;
class PagedList;
class RefreshControl;
class SchoolInfo;
class SelectSchoolDelegate;

// The school picker of a form slot: the schools the server recommends for the slot's batch, 20 at a
// time, without those already in the slot's group. Its first row leads to the collected schools, the
// strip at its top to the keyword search; whichever way a school is chosen, it reaches the delegate
// unchanged before the picker leaves the stack.
class FormSelectSchoolViewController : public FormPickerViewController,
                                       public SelectCollectedSchoolDelegate,
                                       public SelectSearchSchoolDelegate
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 20;

    explicit FormSelectSchoolViewController(QObject *parent = nullptr);
    ~FormSelectSchoolViewController() override;

    // Inputs, set before the screen is shown.
    QString batch;
    QStringList schoolIds;
    QString paramWenli;
    QString paramScore;
    QString paramLocName;
    SelectSchoolDelegate *delegate = nullptr; // not owned; outlives the picker (it lies under it)

    QList<std::shared_ptr<SchoolInfo>> schoolList;
    int currentPage = 0;

    void configureData() override;
    void initUI() override;
    void getRecommendSchoolData();
    void getRecommendSchoolDataMore();
    void composeSchoolList();
    void reloadCurrentViewData() override;
    void gotoSearch();

    void didFinishSelectCollectedSchool(const SchoolInfo &school) override;
    void didFinishSelectSearchSchool(const SchoolInfo &school) override;

    TableView *tableView() const { return m_tableView; }
    RefreshControl *footer() const { return m_footer; }
    QPushButton *searchField() const { return m_searchField; }

protected:
    int rowCount() const override { return int(schoolList.size()); }
    TableViewCell *cellAt(TableView *table, int row) override;
    qreal rowHeight() const override;
    void chooseRow(int row) override;
    void openCollected() override;

private:
    // A page of the answer: the schools as the server sent them (before the group's are removed).
    static QList<std::shared_ptr<SchoolInfo>> pageOf(const std::optional<QJsonObject> &answer);
    void initSearchViewInView(FormSearchStrip *strip);
    void reloadTable();
    void fetchMoreIfNothingToScroll(bool more, bool nothingAdded);
    void setUpSchools();

    std::unique_ptr<FormNetworkUtil> m_networkUtil;
    BaseRequestInfo m_requestInfo;
    // A first page drops every answer of the list as it was before.
    PagedList *m_schools = nullptr;
    // Rows the last page added once the group's schools were removed.
    int m_addedRows = 0;
    QPointer<TableView> m_tableView;
    RefreshControl *m_footer = nullptr;
    QPushButton *m_searchField = nullptr;
};
