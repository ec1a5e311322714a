#include "FindSchoolCardView.h"

#include "Model/SchoolInfo.h"
#include "View/HairlineBorder.h"
#include "View/RecommendCellText.h"
#include "foundation/Strings.h"
#include "ui/Fonts.h"
#include "ui/RichTextLabel.h"
#include "ui/Screen.h"

#include <QPainter>

#include <cmath>

namespace {

const QColor kGrey(181, 181, 181);
const QColor kName(57, 57, 74);
const QColor kEdge(238, 238, 238);
const QColor kGround(246, 246, 246);

qreal s(qreal designValue)
{
    return Screen::scaled(designValue);
}

QFont light(qreal size)
{
    return Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), size);
}

QFont medium(qreal size)
{
    return Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), size);
}

} // namespace

FindSchoolCardView::FindSchoolCardView(QWidget *parent)
    : SchoolCardView(parent)
{
    setObjectName(QStringLiteral("findSchoolCard"));
}

qreal FindSchoolCardView::rowHeight()
{
    return s(120);
}

QRectF FindSchoolCardView::cardRect() const
{
    // As wide as the list less the half point on either side; 5 of the grey shows under it.
    return QRectF(kCardLeft, 0, width() - 2 * kCardLeft, s(115));
}

QRectF FindSchoolCardView::logoRect() const
{
    return QRectF(kCardLeft + s(10), s(12), s(44), s(44));
}

AttributedString FindSchoolCardView::filingText(const SchoolInfo &school)
{
    return RichTextLabel::parse(RecommendCellText::scoreLineMarkup(school.toudangYear, school.isPredict, school.toudangScore,
                                                                   school.safeRatio, true),
                                Fonts::fontWithName(QStringLiteral("HelveticaNeue-Medium"), 12), kGrey);
}

AttributedString FindSchoolCardView::rankingText(qint64 rankIndex)
{
    return rankingRuns(rankingLine(rankIndex), light(12), medium(s(16)));
}

AttributedString FindSchoolCardView::salaryText(double salaryRatio)
{
    // Whole per cents, fractions dropped; the nudge keeps a ratio such as 0.57, whose product in
    // binary falls just short of 57, from showing one less.
    if (salaryRatio > 0)
        return salaryRuns(Strings::localizedFormat(QStringLiteral("recommend_schmaj_salary_text_value"), {std::floor(salaryRatio * 100 + 1e-7)}),
                          true);
    return salaryRuns(Strings::localized(QStringLiteral("recommend_schmaj_salary_text_placeholder")), false);
}

AttributedString FindSchoolCardView::salaryRuns(const QString &line, bool hasFigure)
{
    return SchoolCardView::salaryRuns(line, hasFigure, light(s(12)), medium(s(16)));
}

void FindSchoolCardView::setSchool(const SchoolInfo &school)
{
    setLines(AttributedString(school.schName.value_or(QString()), light(s(18)), kName),
             AttributedString(school.schLoc.value_or(QString()), light(12), kGrey), filingText(school),
             rankingText(school.schRankIndex), salaryText(school.salaryRatio), school.schLogo.value_or(QString()));
}

void FindSchoolCardView::layoutLines()
{
    const QRectF logo = logoRect();
    const qreal x = logo.right() + s(10);
    m_name.rect = QRectF(QPointF(x, logo.top()), m_name.text.sizeForWidth(0));
    // Measured within 100 by the name's height, 14 after the name and centred on it.
    const QSizeF location = m_location.text.sizeForWidth(0);
    const QSizeF shown(qMin<qreal>(location.width(), 100), qMin(location.height(), m_name.rect.height()));
    m_location.rect = QRectF(QPointF(m_name.rect.right() + 14, m_name.rect.center().y() - shown.height() / 2), shown);
    // The filing line at its own size, centred in the row's height.
    const QSizeF filing = m_filing.text.sizeForWidth(0);
    m_filing.rect = QRectF(QPointF(x, (rowHeight() - filing.height()) / 2), filing);

    // The figures: each picture, then its text 4 after it, all at one top.
    const qreal side = s(18);
    const qreal top = s(120) - s(16) - side;
    m_rankingIcon = QRectF(x, top, side, side);
    m_ranking.rect = QRectF(QPointF(m_rankingIcon.right() + 4, top), m_ranking.text.sizeForWidth(0));
    m_salaryIcon = QRectF(m_ranking.rect.right() + s(24), top, side, side);
    m_salary.rect = QRectF(QPointF(m_salaryIcon.right() + 4, top), m_salary.text.sizeForWidth(0));
}

void FindSchoolCardView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), kGround);
    // The white card inside its hairline edge.
    const QRectF card = cardRect();
    p.fillRect(card, Qt::white);
    HairlineBorder::paint(p, card, kEdge);
    if (!hasSchool())
        return;

    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    paintSchool(p, Qt::AlignLeft | Qt::AlignTop);
}
