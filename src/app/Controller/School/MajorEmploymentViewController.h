#pragma once

#include "MajorTabViewController.h"

#include <QVariantMap>

// The employment tab of the major page (figures of the major nationwide, asked for once the diploma
// is set) and of the school-major page (figures of the major at one school, asked for once the
// school is set): credibility, salary by years, the graduates' industries, jobs and cities. On the
// major page too small a sample shows a grey no-data panel instead.
class MajorEmploymentViewController : public MajorTabViewController
{
    Q_OBJECT

public:
    static constexpr qint64 kLowestCredibleSample = 30; // the major thresholds' lowest step

    explicit MajorEmploymentViewController(QObject *parent = nullptr);

    QString diplomaType() const { return m_diplomaType; }
    // Stores the diploma and asks for the major's figures.
    void setDiplomaType(const QString &diplomaType);

    // 1 after the major request started, 2 after the school-major request; 0 before either.
    int selectInfoType = 0;
    QVariantMap employmentDict;

    void getData();
    void getSchMajEmploymentData();

protected:
    void initUI() override;
    void sendRequest() override;
    void buildRows(const QJsonObject &data) override;

private:
    QString m_diplomaType;
};
