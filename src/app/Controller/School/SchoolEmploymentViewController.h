#pragma once

#include "SchoolTabViewController.h"

#include <QVariantMap>

// The school page's fourth tab: credibility, five-year salary, majors ranked by salary, the
// graduates' industries and cities; a grey no-data panel when the sample is too small.
class SchoolEmploymentViewController : public SchoolTabViewController
{
    Q_OBJECT

public:
    static constexpr qint64 kLowestCredibleSample = 300; // the school thresholds' lowest step

    explicit SchoolEmploymentViewController(QObject *parent = nullptr);

    QVariantMap employmentDict;

    void getSchoolEmploymentData();

protected:
    void initUI() override;
    QList<QFont> rowFonts() const override;
    void sendRequest() override;
    void buildRows(const QJsonObject &data) override;

private:
    int m_firstRankRow = -1;
};
