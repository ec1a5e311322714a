#pragma once

#include "DetailPageViewController.h"
#include "MajorEmploymentViewController.h"
#include "MajorIntrolViewController.h"
#include "MajorRecommendSchoolViewController.h"

#include <QPointer>
#include <QVariantMap>

// The page of one major: its name and code in the tall header, three tabs (introduction,
// employment, recommended schools) in the frame the detail pages share, and a heart that collects
// the major.
class MajorViewController : public DetailPageViewController
{
    Q_OBJECT

public:
    explicit MajorViewController(QObject *parent = nullptr);
    ~MajorViewController() override;

    // Set by the opener, the id first.
    QString majorId;
    QString diplomaType;

    QVariantMap majorInfoDict;

    // The name and the code line in the header, painted by one view.
    DetailHeaderTitles *headerTitles() const { return m_titles; }
    MajorIntrolViewController *introVC() const { return m_introVC; }
    MajorEmploymentViewController *employmentVC() const { return m_employmentVC; }
    MajorRecommendSchoolViewController *schoolVC() const { return m_schoolVC; }

    void getMajorInfo();

protected:
    CollectTarget collectTarget() const override;
    void requestPageInfo() override;

private:
    void initHeaderView();

    QString codeLine() const;

    DetailHeaderTitles *m_titles = nullptr;
    QPointer<MajorIntrolViewController> m_introVC;
    QPointer<MajorEmploymentViewController> m_employmentVC;
    QPointer<MajorRecommendSchoolViewController> m_schoolVC;
};
