#pragma once

#include "DetailPageViewController.h"
#include "MajorEmploymentViewController.h"
#include "MajorIntrolViewController.h"
#include "SchMajScoreViewController.h"

#include <QPointer>
#include <QVariantMap>
#include <optional>

class AttributedString;

// The page of one major at one school: the school, the major and a line on its admissions in the
// header, three tabs (introduction with the insight, employment, yearly scores) in the frame the
// detail pages share, and a heart that collects the pair. Its three requests run side by side; the
// insight and the major's data reach the intro tab whichever comes first.
class SchMajViewController : public DetailPageViewController
{
    Q_OBJECT

public:
    explicit SchMajViewController(QObject *parent = nullptr);
    ~SchMajViewController() override;

    // Set by the opener.
    QString schId;
    QString majorId;

    // The enrolment answer's "data".
    QVariantMap majorInfoDict;

    // The admission line of the header: its text and the parts set larger.
    struct TouchInfo
    {
        QString text;
        QList<QPair<int, int>> largeRanges; // start, length
    };
    static TouchInfo touchInfoText(const std::optional<QVariantMap> &major);
    // The request body of the insight: the stored filter (or the profile) with the session and the pair.
    static QVariantMap insightParams(const QString &schId, const QString &majorId);

    // The school, the major and the admission line in the header, painted by one view.
    DetailHeaderTitles *headerTitles() const { return m_titles; }
    // The admission line as the header draws it: the summary's face, its large parts larger.
    static AttributedString touchInfoTitle(const TouchInfo &info);
    MajorIntrolViewController *introVC() const { return m_introVC; }
    MajorEmploymentViewController *employmentVC() const { return m_employmentVC; }
    SchMajScoreViewController *scoreVC() const { return m_scoreVC; }

    void getMajorInfo();

protected:
    CollectTarget collectTarget() const override;
    void requestPageInfo() override;
    QPointF backImageOffset() const override;

private:
    BaseRequestInfo requestInfo() const;
    void getInsight();
    void getSchMajInfo();
    void initHeaderView();
    void applyToIntro();

    DetailHeaderTitles *m_titles = nullptr;
    QPointer<MajorIntrolViewController> m_introVC;
    QPointer<MajorEmploymentViewController> m_employmentVC;
    QPointer<SchMajScoreViewController> m_scoreVC;
    // Kept here until the intro tab exists: the insight (absent when it failed) and the info answer.
    bool m_hasInsight = false;
    std::optional<QVariantMap> m_insight;
    bool m_hasInfo = false;
    std::optional<QJsonObject> m_infoAnswer;
    int m_infoGeneration = 0;
};
