/*
 * Supplies what the major and school-major tabs share: the province and track caption, the section
 * band and the request data. Subclasses use these while they build rows or send requests. The id
 * kept by setMajorId is added to the profile's values in schoolMajorRequestInfo, so it must be set
 * before such a request is prepared.
 */
#include "MajorTabViewController.h"

#include "Util/ToolsUtil.h"
#include "View/SchoolSectionTitleNode.h"

MajorTabViewController::MajorTabViewController(QObject *parent) : SchoolTabViewController(parent) {}

QString MajorTabViewController::provinceTrackCaption()
{
    const QString province = ToolsUtil::getAppConfig().value(QStringLiteral("current_location")).toString();
    const bool arts = ToolsUtil::getUserConfig().value(QStringLiteral("user_wenli")).toString() == QLatin1String("wen");
    return QStringLiteral("%1 - %2").arg(province, arts ? QStringLiteral("文科") : QStringLiteral("理科"));
}

namespace {

// Both ways of making a band take their look from here, so a band built at once and one built
// lazily match when given the same arguments.
SchoolSectionTitleNode::Look bandLook(int panelTop, bool bordered)
{
    SchoolSectionTitleNode::Look look;
    look.panelTop = panelTop;
    look.bordered = bordered;
    look.marker = SchoolSectionTitleNode::Look::Marker::BelowAThird;
    return look;
}

} // namespace

SchoolSectionTitleNode *MajorTabViewController::sectionBand(const QString &title, int panelTop, bool bordered)
{
    return new SchoolSectionTitleNode(title, bandLook(panelTop, bordered));
}

NodeTableView::LazyNode MajorTabViewController::sectionBandRow(const QString &title, int panelTop, bool bordered)
{
    return SchoolSectionTitleNode::lazyRow(title, bandLook(panelTop, bordered));
}

QString MajorTabViewController::switchTabNotificationName() const
{
    return QStringLiteral("Notification_Major_Switch_Tab");
}

BaseRequestInfo MajorTabViewController::schoolMajorRequestInfo() const
{
    BaseRequestInfo info = profileRequestInfo();
    info.majorId = m_majorId;
    return info;
}
