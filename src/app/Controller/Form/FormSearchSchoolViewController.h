#pragma once

#include "Controller/Form/FormSearchBaseViewController.h"

#include <QList>

#include <memory>

class SchoolInfo;
class SelectSearchSchoolDelegate;

// Keyword search of all schools for a school slot; a chosen school goes to the school picker.
class FormSearchSchoolViewController : public FormSearchBaseViewController
{
    Q_OBJECT

public:
    explicit FormSearchSchoolViewController(QObject *parent = nullptr);
    ~FormSearchSchoolViewController() override;

    SelectSearchSchoolDelegate *delegate = nullptr; // not owned
    QList<std::shared_ptr<SchoolInfo>> schoolList;

    void searchSchoolData() { searchFirstPage(); }
    void searchSchoolDataMore() { searchNextPage(); }

    TableViewCell *cellForRow(TableView *table, const TableViewIndexPath &indexPath) override;

protected:
    void sendSearch(const BaseRequestInfo &info, RequestCallback callback) override;
    int takePage(const QJsonObject &answer, bool replace) override;
    int resultCount() const override { return int(schoolList.size()); }
    void chooseRow(int row) override;
};
