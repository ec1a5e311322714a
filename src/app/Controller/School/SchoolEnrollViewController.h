#pragma once

#include "SchoolTabViewController.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QVariantList>

// The school page's first tab: the admission advice panel and the majors' average scores by year.
class SchoolEnrollViewController : public SchoolTabViewController
{
    Q_OBJECT

public:
    static constexpr int kMaxColumns = 4;

    explicit SchoolEnrollViewController(QObject *parent = nullptr);

    QJsonObject enrollDict; // the answer's "data"
    QJsonArray majorList;   // its "major_list"
    QStringList titleList;
    // The texts of the n-th major's row, under titleList.
    QStringList scoreRow(int n) const;

    // The advice panel's parameters with their defaults.
    static QVariantMap adviceParams(const QJsonObject &enrollDict);
    static QVariantMap adviceParams(const QVariantMap &enrollDict);
    // Column titles from the first major and one row per major, padded or cut to the titles (at
    // most kMaxColumns columns).
    static void makeLists(const QVariantList &majors, QStringList &titles, QList<QStringList> &rows);
    // The same, read straight from the answer's array.
    static void makeListsOf(const QJsonArray &majors, QStringList &titles, QList<QStringList> &rows);
    // The titles alone, and one major's row under as many columns.
    static QStringList titlesOf(const QJsonArray &majors);
    static QStringList rowOf(const QJsonObject &major, qsizetype columns);

    void getSchoolEnrollData();

protected:
    void initUI() override;
    void sendRequest() override;
    void buildRows(const QJsonObject &data) override;

private:
    int m_firstMajorRow = -1;
};
