#pragma once

#include "Controller/Form/FormSelectCollectedViewController.h"

#include <QList>
#include <QStringList>

#include <memory>

class MajorInfo;
class SelectCollectedMajDelegate;

// The student's collected majors of the slot's school, without those already in the slot. A choice
// goes to the major picker and the stack returns to the screen under it in one step.
class FormSelectCollectedMajViewController : public FormSelectCollectedViewController
{
    Q_OBJECT

public:
    explicit FormSelectCollectedMajViewController(QObject *parent = nullptr);

    QStringList majorIds;
    QString schoolId;
    QString paramWl;
    QString paramScore;
    QString paramLocName;
    SelectCollectedMajDelegate *delegate = nullptr; // not owned

    QList<std::shared_ptr<MajorInfo>> majorList;

    // Builds paramDict once when the screen loads; the reload view sends it again.
    void configureData() override;
    void getMajorData();
    void composeMajorList();

    qreal heightForHeader(TableView *, int) override { return 0.1; }

protected:
    void sendRequest(RequestSuccess success, RequestFailure failure) override;
    QString takeRows(const QJsonObject &answer) override;
    int rowCount() const override { return int(majorList.size()); }
    TableViewCell *cellAt(TableView *table, int row) override;
    qreal rowHeight() const override;
    void chooseRow(int row) override;
};
