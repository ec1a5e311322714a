#pragma once

#include "SchoolTabViewController.h"
#include "ui/NodeTableView.h"

class SchoolSectionTitleNode;

// A tab page of the major and school-major pages: it carries the major id (set first, starting
// nothing) and reports its height with the major pages' notice.
class MajorTabViewController : public SchoolTabViewController
{
    Q_OBJECT

public:
    explicit MajorTabViewController(QObject *parent = nullptr);

    QString majorId() const { return m_majorId; }
    void setMajorId(const QString &majorId) { m_majorId = majorId; }

    // "<province> - 文科" for the arts track, "<province> - 理科" for any other.
    static QString provinceTrackCaption();
    // The band over a block of these tabs: 50 high whatever the panel's top, its marker a third of
    // the band high with its top 2.5 under the band's first third.
    static SchoolSectionTitleNode *sectionBand(const QString &title, int panelTop, bool bordered);
    // The same band as a row the list builds once it comes into view (a band below the tab's first
    // screen costs the open nothing).
    static NodeTableView::LazyNode sectionBandRow(const QString &title, int panelTop, bool bordered);

protected:
    QString switchTabNotificationName() const override;
    // The student's track and score with this school and major, as the tab requests send them.
    BaseRequestInfo schoolMajorRequestInfo() const;

private:
    QString m_majorId;
};
