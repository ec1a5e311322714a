/*
 * Lays out and paints a page header's text lines as one widget and reports the same lines to
 * accessibility. The rect methods build on one another downwards from kTitleTop and answer in the
 * header's coordinates. Painting, partial repaints and the accessible rects all shift them by
 * -pos() into the widget's own. setTexts and setSummary store their text, then announce the change
 * and ask for a repaint of the lines concerned.
 */
#include "DetailHeaderTitles.h"

#include "ui/Fonts.h"

#include <QPainter>

namespace {
constexpr int kTitleTop = 60;
constexpr int kTitleHeight = 30;
constexpr int kRuleWidth = 200;
constexpr int kRuleGap = 13;    // between the title and the rule
constexpr int kSubtitleGap = 22; // between the rule and the subtitle
constexpr int kSubtitleHeight = 15;
constexpr int kSummaryGap = 20;
constexpr int kSummaryHeight = 20;
// As the labels these lines once were drew them: centred, left to right.
constexpr int kLineFlags = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextForceLeftToRight;
} // namespace

DetailHeaderTitles::DetailHeaderTitles(int headerWidth, QWidget *parent) : QWidget(parent), m_width(headerWidth)
{
    setObjectName(QStringLiteral("detailHeaderTitles"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // With the constants above the subtitle ends at 141, so the view starts 81 high, without room
    // for a summary. QRect::bottom() is one less than the real edge, hence the + 1.
    setGeometry(0, kTitleTop, headerWidth, subtitleRect().bottom() + 1 - kTitleTop);
}

QFont DetailHeaderTitles::titleFont()
{
    return Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 22);
}

QFont DetailHeaderTitles::subtitleFont()
{
    return Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 14);
}

QColor DetailHeaderTitles::ruleColor()
{
    return QColor(220, 220, 220);
}

QRect DetailHeaderTitles::titleRect() const
{
    return QRect(0, kTitleTop, m_width, kTitleHeight);
}

QRectF DetailHeaderTitles::ruleRect() const
{
    // Centred to the half point where the header's width is odd.
    return QRectF((m_width - kRuleWidth) / 2.0, kTitleTop + kTitleHeight + kRuleGap, kRuleWidth, 1);
}

QRect DetailHeaderTitles::subtitleRect() const
{
    // QRectF::bottom() is the real edge, so no + 1 here: the rule ends at 60 + 30 + 13 + 1 = 104
    // and the subtitle starts at 126.
    return QRect(0, int(ruleRect().bottom()) + kSubtitleGap, m_width, kSubtitleHeight);
}

QRect DetailHeaderTitles::summaryRect() const
{
    return QRect(0, subtitleRect().bottom() + 1 + kSummaryGap, m_width, kSummaryHeight);
}

void DetailHeaderTitles::setTexts(const QString &title, const QString &subtitle)
{
    m_title = title;
    m_subtitle = subtitle;
    paintedItemsChanged(this);
    update(titleRect().united(subtitleRect()).translated(-pos()));
}

void DetailHeaderTitles::setSummary(const AttributedString &summary)
{
    m_summary = summary;
    // Only the first summary grows the view, from 81 to 121 high; later ones reuse the room.
    if (!m_hasSummary)
        resize(m_width, summaryRect().bottom() + 1 - kTitleTop);
    // Set before the notification, so that a reader asking back is told of three items.
    m_hasSummary = true;
    paintedItemsChanged(this);
    update(summaryRect().translated(-pos()));
}

int DetailHeaderTitles::paintedItemCount() const
{
    return m_hasSummary ? 3 : 2;
}

QRect DetailHeaderTitles::paintedItemRect(int index) const
{
    // The indices must match those of paintedItemName; 2 is counted only once a summary is set.
    switch (index) {
    case 0:
        return titleRect().translated(-pos());
    case 1:
        return subtitleRect().translated(-pos());
    default:
        return summaryRect().translated(-pos());
    }
}

QString DetailHeaderTitles::paintedItemName(int index) const
{
    switch (index) {
    case 0:
        return m_title;
    case 1:
        return m_subtitle;
    default:
        return m_summary.string();
    }
}

QAccessible::Role DetailHeaderTitles::paintedItemRole(int) const
{
    return QAccessible::StaticText;
}

void DetailHeaderTitles::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Lets the drawing below use the rects unshifted: with the view at y 60, the title lands on
    // its top row.
    p.translate(-pos());
    p.setPen(QPen(QColor(Qt::white), p.pen().widthF()));
    if (!m_title.isEmpty()) {
        p.setFont(titleFont());
        m_titleLine.draw(p, titleRect(), kLineFlags, m_title);
    }
    p.fillRect(ruleRect(), ruleColor());
    if (!m_subtitle.isEmpty()) {
        p.setFont(subtitleFont());
        m_subtitleLine.draw(p, subtitleRect(), kLineFlags, m_subtitle);
    }
    if (m_hasSummary)
        m_summary.draw(&p, summaryRect(), Qt::AlignCenter, 1);
}
