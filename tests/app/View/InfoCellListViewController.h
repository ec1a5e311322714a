#pragma once

#include "Controller/BaseViewController.h"

#include <QJsonObject>

class NodeTableView;

// A plain list of the information cells (intro, gender, salary, column and bar rows, education and
// prospect) filled from a sample school's intro and employment answers and a sample career, so that
// the cells are seen together against the stand-in server's real answers.
class InfoCellListViewController : public BaseViewController
{
    Q_OBJECT

public:
    static const QString kSampleSchoolId;
    static const QString kSampleCareerId;

    explicit InfoCellListViewController(QObject *parent = nullptr);

    NodeTableView *tableView() const { return m_tableView; }

    void configureData() override;
    void initUI() override;
    void reloadCurrentViewData() override;

private:
    void requestIntro();
    void requestEmployment();
    void requestCareer();
    // True when the answer can be used; else shows why and the reload view.
    bool accept(const std::optional<QJsonObject> &answer, int generation);
    void buildCells();

    NodeTableView *m_tableView = nullptr;
    QJsonObject m_intro;
    QJsonObject m_employment;
    QJsonObject m_career;
    int m_generation = 0;
};
