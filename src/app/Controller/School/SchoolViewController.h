#pragma once

#include "DetailPageViewController.h"
#include "SchoolEmploymentViewController.h"
#include "SchoolEnrollViewController.h"
#include "SchoolIntroViewController.h"
#include "SchoolMajorViewController.h"

#include <QPointer>
#include <memory>

class SchoolHeaderTexts;
class SchoolInfo;

// The page of one school: a tall blue header (logo, name, tags, ranking), a strip of four tabs
// (enrolment, introduction, open majors, employment) and the chosen tab below, in the frame the
// detail pages share. A heart collects the school.
class SchoolViewController : public DetailPageViewController
{
    Q_OBJECT

public:
    explicit SchoolViewController(QObject *parent = nullptr);
    ~SchoolViewController() override;

    QString schId;

    std::shared_ptr<SchoolInfo> schInfo;

    // The name, tags and ranking beside the logo, painted by one view.
    SchoolHeaderTexts *headerTexts() const { return m_headerTexts; }
    SchoolEnrollViewController *enrollVC() const { return m_enrollVC; }
    SchoolIntroViewController *introVC() const { return m_introVC; }
    SchoolMajorViewController *majorVC() const { return m_majorVC; }
    SchoolEmploymentViewController *employmentVC() const { return m_employmentVC; }

    void getSchoolInfo();

protected:
    CollectTarget collectTarget() const override;
    void requestPageInfo() override;
    QPointF backImageOffset() const override;

private:
    void initHeaderView();

    SchoolHeaderTexts *m_headerTexts = nullptr;
    QPointer<SchoolEnrollViewController> m_enrollVC;
    QPointer<SchoolIntroViewController> m_introVC;
    QPointer<SchoolMajorViewController> m_majorVC;
    QPointer<SchoolEmploymentViewController> m_employmentVC;
    int m_generation = 0;
};
