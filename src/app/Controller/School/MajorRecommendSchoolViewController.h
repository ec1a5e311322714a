#pragma once

#include "MajorTabViewController.h"

#include <QList>
#include <memory>

class SchoolInfo;

// The major page's third tab: the schools the server recommends for this major and the stored
// recommendation filter, each with its average score, under the student's province and track and
// the year of the scores. A school opens its page; no school shows a grey no-data panel.
class MajorRecommendSchoolViewController : public MajorTabViewController
{
    Q_OBJECT

public:
    explicit MajorRecommendSchoolViewController(QObject *parent = nullptr);

    QString diplomaType() const { return m_diplomaType; }
    // Stores the diploma and asks for the schools.
    void setDiplomaType(const QString &diplomaType);

    QList<std::shared_ptr<SchoolInfo>> schoolList;

    // The request's body: a copy of the stored filter (or nothing) with "major_id", and none of the
    // filter's own request keys.
    static QVariantMap requestParams(const QString &majorId);

    void getData();

protected:
    void initUI() override;
    void sendRequest() override;
    void buildRows(const QJsonObject &data) override;

private:
    void openSchoolAtRow(int row);

    QString m_diplomaType;
    int m_firstSchoolRow = -1;
};
