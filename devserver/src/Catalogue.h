#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

class Database;

// The read-only sample data (provinces with batch lines, placement shares, schools, majors, careers), loaded
// from the database at start, with the made-up but stable figures derived from it.
class Catalogue
{
public:
    struct BatchLine
    {
        QString batch;
        QString diploma;
        int li = 0;
        int wen = 0;
        int line(const QString &wl) const { return wl == QLatin1String("wen") ? wen : li; }
    };
    struct Province
    {
        QString id;
        QString name;
        int maxScore = 750;
        int candidates = 0;
        bool hasData = true;
        QList<BatchLine> lines; // highest first
    };
    struct Placement
    {
        QString batch;   // empty below every line
        QString diploma; // "bk" or "zk"
        int rank = 0;
        int candidates = 0;
    };

    void load(Database &db);

    const Province *province(const QString &name) const;
    const QList<Province> &provinces() const { return m_provinces; }
    // Throws ApiError 11002 for an unknown province and 11003 for one without data.
    const Province &requireProvince(const QString &name) const;

    const QList<QJsonObject> &schools() const { return m_schools; }
    const QList<QJsonObject> &majors() const { return m_majors; }
    const QList<QJsonObject> &careers() const { return m_careers; }
    const QJsonObject *school(const QString &id) const;
    const QJsonObject *major(const QString &id) const;
    const QJsonObject *career(const QString &id) const;
    // The career pages name a career by its name; the other requests by its number.
    const QJsonObject *careerByIdOrName(const QString &key) const;

    Placement place(const Province &province, const QString &wl, int score) const;
    const BatchLine *batchLine(const Province &province, const QString &batch) const;
    // The average admission score of a school for candidates of a province and track.
    int schoolScore(const QJsonObject &school, const Province &province, const QString &wl) const;
    // Whether a school teaches a major (same diploma level, chosen by the school's kind).
    bool offers(const QJsonObject &school, const QJsonObject &major) const;

    static double chance(int score, int avgScore, int maxScore);
    static QString tier(double chance);

private:
    double shareAbove(const QString &wl, double score750) const;

    QList<Province> m_provinces;
    QHash<QString, int> m_provinceIndex;
    QHash<QString, QList<QPair<int, double>>> m_placement;
    QList<QJsonObject> m_schools, m_majors, m_careers;
    QHash<QString, int> m_schoolIndex, m_majorIndex, m_careerIndex;
};
