#pragma once

#include "Controller/Form/FormSearchBaseViewController.h"

#include <QList>

#include <memory>

class MajorInfo;
class SelectSearchMajorDelegate;

// Keyword search of all majors for a slot's major; a chosen major goes to the major picker.
class FormSearchMajorViewController : public FormSearchBaseViewController
{
    Q_OBJECT

public:
    explicit FormSearchMajorViewController(QObject *parent = nullptr);
    ~FormSearchMajorViewController() override;

    SelectSearchMajorDelegate *delegate = nullptr; // not owned
    QList<std::shared_ptr<MajorInfo>> majorList;

    void searchMajorData() { searchFirstPage(); }
    void searchMajorDataMore() { searchNextPage(); }

    TableViewCell *cellForRow(TableView *table, const TableViewIndexPath &indexPath) override;

protected:
    void sendSearch(const BaseRequestInfo &info, RequestCallback callback) override;
    int takePage(const QJsonObject &answer, bool replace) override;
    int resultCount() const override { return int(majorList.size()); }
    void chooseRow(int row) override;
};
