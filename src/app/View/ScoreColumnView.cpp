/*
 * Turns one saved score into the texts of a graph column and paints them. setRow() and setPoint()
 * fill the same fields from two kinds of source, and paint() and accessibleName() read those
 * fields alone. The date text is made on first use and kept, so both setters have to drop it when
 * they change the time.
 */
#include "ScoreColumnView.h"

#include "foundation/NumberText.h"
#include "foundation/Strings.h"
#include "ui/Fonts.h"
#include "ui/Images.h"

#include <QDateTime>
#include <QPainter>

#include <algorithm>

void ScoreColumnView::setRow(const QVariantMap &row)
{
    scoreText = Strings::format(QStringLiteral("%@"), {row.value(QStringLiteral("score"))});
    rankingText = Strings::format(QStringLiteral("%@"), {row.value(QStringLiteral("grade_rank"))});
    schoolNumbers = Strings::format(QStringLiteral("%@"), {row.value(QStringLiteral("school_option_numbers"))});
    m_time = row.value(QStringLiteral("time")).toDouble();
    // Read from the text just made, so it has to follow the assignment of scoreText.
    m_scoreValue = NumberText::intValue(scoreText);
    // clear() leaves a null string, which xLabelText() takes as the sign to work the date out
    // again.
    m_xLabelText.clear();
}

void ScoreColumnView::setPoint(const DBUtil::ScorePoint &point)
{
    // As "%@" prints them: a missing value reads "(null)".
    static const QString absent = QStringLiteral("(null)");
    scoreText = point.score.value_or(absent);
    rankingText = point.gradeRank.value_or(absent);
    schoolNumbers = point.schoolOptionNumbers.value_or(absent);
    m_time = point.time;
    m_scoreValue = NumberText::intValue(scoreText);
    m_xLabelText.clear();
}

QString ScoreColumnView::xLabelText() const
{
    if (m_xLabelText.isNull())
        m_xLabelText = dateText(m_time);
    return m_xLabelText;
}

QString ScoreColumnView::dateText(double secondsSince1970)
{
    // The day is that of the local zone: 72000 seconds is 20:00 UTC on 1 January 1970 and gives
    // "1-1" there, but "1-2" eight hours further east.
    const QDate day = QDateTime::fromMSecsSinceEpoch(qint64(secondsSince1970 * 1000.0)).toLocalTime().date();
    return Strings::format(QStringLiteral("%ld-%ld"), {day.month(), day.day()});
}

QRectF ScoreColumnView::boxFrame() const
{
    return QRectF(m_frame.x(), m_frame.y(), m_frame.width(), kBoxHeight);
}

QString ScoreColumnView::accessibleName() const
{
    return Strings::localizedFormat(QStringLiteral("home_score_column"), {xLabelText(), rankingText, scoreText});
}

// Font and pen are left changed in the painter, so each text sets its own before it is drawn.
void ScoreColumnView::paint(QPainter &painter) const
{
    const QFont rankFont = Fonts::systemFont(12);
    const QFont scoreFont = Fonts::systemFont(10);
    const QColor blue(0, 170, 240);
    const QColor grey(181, 181, 181);

    // Everything from the column's frame as it lies: its top and foot fall on half points when the
    // chart's height does.
    const qreal left = m_frame.x();
    const qreal top = m_frame.y();
    const qreal w = m_frame.width();
    // A frame 200 high gives 185 here: the stem runs from 36 to 185 and the date fills the last
    // 15.
    const qreal columnHeight = m_frame.height() - kDateHeight; // the date hangs under the chart's foot

    const QPixmap box = Images::named(m_selected ? QStringLiteral("首页蓝色分数框") : QStringLiteral("首页白色分数框"));
    painter.drawPixmap(boxFrame(), box, QRectF(box.rect()));
    painter.setFont(rankFont);
    painter.setPen(m_selected ? QColor(Qt::white) : blue);
    painter.drawText(QRectF(left, top, w, 15), Qt::AlignCenter, Strings::format(QStringLiteral("第%@名"), {rankingText}));
    painter.setFont(scoreFont);
    painter.setPen(m_selected ? QColor(255, 255, 255, 178) : QColor(190, 190, 190));
    painter.drawText(QRectF(left, top + 15, w, 12), Qt::AlignCenter, scoreText + Strings::localized(QStringLiteral("score")));

    // The stem is a hairline: one device pixel at ratio 2, from the column's middle.
    const qreal stemTop = kBoxHeight + 1;
    // A frame less than 51 high leaves no room for a stem; the limit of 0 keeps the rectangle from
    // turning upward into the box.
    painter.fillRect(QRectF(left + w / 2.0, top + stemTop, 0.5, std::max<qreal>(0, columnHeight - stemTop)), blue);

    painter.setFont(rankFont);
    painter.setPen(grey);
    painter.drawText(QRectF(left, top + columnHeight, w, kDateHeight), Qt::AlignCenter, xLabelText());
}
