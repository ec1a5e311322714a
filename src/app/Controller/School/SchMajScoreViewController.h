#pragma once

#include "MajorTabViewController.h"

#include <QStringList>
#include <QVariantList>

// The school-major page's third tab: year by year, the major's average admission score at the
// school, the province's control line and the number admitted, for the student's province and track.
// It asks once its school is set (after the major).
class SchMajScoreViewController : public MajorTabViewController
{
    Q_OBJECT

public:
    explicit SchMajScoreViewController(QObject *parent = nullptr);

    QStringList titleList;
    QVariantList dataList;
    QList<QStringList> scoreList;

    // The four texts of one year: year, average, control line, people admitted.
    static QStringList rowTexts(const QVariantMap &entry);

    void getSchMajScoreData();

protected:
    void configureData() override;
    void sendRequest() override;
    void buildRows(const QJsonObject &data) override;
};
