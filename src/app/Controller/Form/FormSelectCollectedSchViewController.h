#pragma once

#include "Controller/Form/FormSelectCollectedViewController.h"

#include <QList>
#include <QStringList>

#include <memory>

class SchoolInfo;
class SelectCollectedSchoolDelegate;

// The student's collected schools, offered for a school slot without those already in its group. A
// choice goes to the school picker and the stack returns to the screen under it in one step.
class FormSelectCollectedSchViewController : public FormSelectCollectedViewController
{
    Q_OBJECT

public:
    explicit FormSelectCollectedSchViewController(QObject *parent = nullptr);

    QStringList schoolIds;
    QString paramWenli;
    QString paramScore;
    QString paramLocName;
    SelectCollectedSchoolDelegate *delegate = nullptr; // not owned

    QList<std::shared_ptr<SchoolInfo>> schoolList;

    void configureData() override;
    void getSchoolData();
    void composeSchoolList();
    // The reload view asks with the parameters built anew.
    void reloadCurrentViewData() override;

protected:
    void sendRequest(RequestSuccess success, RequestFailure failure) override;
    QString takeRows(const QJsonObject &answer) override;
    int rowCount() const override { return int(schoolList.size()); }
    TableViewCell *cellAt(TableView *table, int row) override;
    qreal rowHeight() const override;
    void chooseRow(int row) override;
};
