/*
 * Turns a school's JSON object into styled lines and paints them beside a round logo and a
 * disclosure arrow. setSchool reads the fields, each with a fallback, and passes the finished
 * texts and the logo's address to setLines. layoutLines then gives each text and icon its box,
 * several of them measured from the one before. paintEvent draws from those boxes and paints
 * nothing until there is a school.
 */
#include "ChoiceDetailSchoolView.h"

#include "Model/SchoolInfo.h"
#include "Util/ToolsUtil.h"
#include "foundation/ModelReader.h"
#include "foundation/Strings.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/Screen.h"

#include <QPainter>

#include <cmath>

namespace {

const QColor kGrey(181, 181, 181);
const QColor kBlue(0, 175, 240);
const QColor kName(57, 57, 74);
const QColor kLogoGround(230, 230, 236);

// The logo ends at 10 + 50 = 60, which leaves 10 between it and the texts.
constexpr qreal kTextsLeft = 70;
constexpr qreal kNameTop = 19.5;
constexpr qreal kLocationGap = 14;
constexpr qreal kLocationMaxWidth = 100;
constexpr qreal kFilingCentreY = 57;
constexpr qreal kFiguresTop = 78;
constexpr qreal kIconSide = 18;
constexpr qreal kIconGap = 4;
constexpr qreal kArrowRight = 13;

// A line at its natural size, its top left at the point.
QRectF natural(const AttributedString &text, QPointF topLeft)
{
    return QRectF(topLeft, text.sizeForWidth(0));
}

// Lines with different font sizes share a middle this way: a text 20 high centred on 57 starts at
// 47, one 16 high at 49.
QRectF centredOn(const AttributedString &text, qreal x, qreal centreY)
{
    const QSizeF size = text.sizeForWidth(0);
    return QRectF(QPointF(x, centreY - size.height() / 2), size);
}

} // namespace

ChoiceDetailSchoolView::ChoiceDetailSchoolView(QWidget *parent)
    : SchoolCardView(parent)
{
    setObjectName(QStringLiteral("choiceDetailSchool"));
}

QRectF ChoiceDetailSchoolView::logoRect()
{
    return QRectF(10, 12, 50, 50);
}

QRectF ChoiceDetailSchoolView::arrowRect() const
{
    const QSizeF size = Images::named(arrowName()).deviceIndependentSize();
    // Worked out from the current size at each call, so the arrow keeps to the right edge and the
    // middle when the view is resized.
    return QRectF(QPointF(width() - kArrowRight - size.width(), (height() - size.height()) / 2), size);
}

AttributedString ChoiceDetailSchoolView::filingText(const SchoolInfo &school)
{
    // Only the year's last two digits are shown, 2023 as "23"; a year below 1 counts as unknown.
    const QString year = school.toudangYear < 1 ? QStringLiteral("-") : QString::number(school.toudangYear % 100);
    const QString word = Strings::localized(school.isPredict ? QStringLiteral("enroll_predict_toudang_score_min")
                                                             : QStringLiteral("enroll_toudang_score_min"));
    const QString score = school.toudangScore < 1 ? QStringLiteral("-") : QString::number(school.toudangScore);
    // Only a negative ratio means that there is no chance to show; 0 is a real figure and is
    // formatted as a percentage without decimals.
    const QString ratio = school.safeRatio < 0
                              ? QStringLiteral("-")
                              : Strings::format(QStringLiteral("%.0f%%"), {ToolsUtil::getFormatPercentValue(school.safeRatio)});
    AttributedString text(year + word + QLatin1Char(' '), Fonts::systemFont(12), kGrey);
    text.append(score, Fonts::boldSystemFont(17), kBlue);
    text.append(QStringLiteral("    ") + Strings::localized(QStringLiteral("touch_ratio")) + QLatin1Char(' '));
    text.append(ratio, Fonts::systemFont(16), kBlue);
    return text;
}

AttributedString ChoiceDetailSchoolView::rankingText(qint64 rankIndex)
{
    return rankingRuns(rankingLine(rankIndex), Fonts::systemFont(12), Fonts::systemFont(Screen::scaled(16)));
}

AttributedString ChoiceDetailSchoolView::salaryText(double salaryRatio)
{
    // The share is cut down, not rounded: 0.856 gives 85. At 0 or below the placeholder text
    // stands in, and the same test tells salaryRuns whether the line holds a figure.
    const QString line = salaryRatio > 0 ? Strings::localizedFormat(QStringLiteral("recommend_schmaj_salary_text_value"),
                                                                    {std::floor(salaryRatio * 100)})
                                         : Strings::localized(QStringLiteral("recommend_schmaj_salary_text_placeholder"));
    return salaryRuns(line, salaryRatio > 0, Fonts::systemFont(Screen::scaled(12)), Fonts::systemFont(Screen::scaled(16)));
}

void ChoiceDetailSchoolView::setSchool(const QJsonObject &sch)
{
    // Filled with just the four fields filingText reads; rank and salary are passed on as plain
    // numbers.
    SchoolInfo school;
    // A score or year that can't be read becomes 0, which filingText shows as "-".
    school.toudangScore = ModelReader::toInteger(sch.value(QStringLiteral("toudang_score"))).value_or(0);
    school.toudangYear = ModelReader::toInteger(sch.value(QStringLiteral("toudang_year"))).value_or(0);
    school.isPredict = ModelReader::toFlag(sch.value(QStringLiteral("is_predict"))).value_or(false);
    // An answer without a chance shows "-", not a chance of 0.
    school.safeRatio = float(ModelReader::toReal(sch.value(QStringLiteral("safe_ratio"))).value_or(-1.0));
    const qint64 rank = ModelReader::toInteger(sch.value(QStringLiteral("sch_rank_index"))).value_or(0);
    const double salary = ModelReader::toReal(sch.value(QStringLiteral("salary_ratio"))).value_or(0.0);

    // The order of the arguments decides which line each text becomes: name, location, filing,
    // ranking, salary, then the logo's address. A missing name or location gives an empty text.
    setLines(AttributedString(ModelReader::toText(sch.value(QStringLiteral("sch_name"))).value_or(QString()),
                              Fonts::systemFont(18), kName),
             AttributedString(ModelReader::toText(sch.value(QStringLiteral("sch_loc"))).value_or(QString()),
                              Fonts::systemFont(12), kGrey),
             filingText(school), rankingText(rank), salaryText(salary),
             ModelReader::toText(sch.value(QStringLiteral("sch_logo"))).value_or(QString()));
}

void ChoiceDetailSchoolView::layoutLines()
{
    // The name must be placed first, as the location takes both its left edge and its middle from
    // the name's box.
    m_name.rect = natural(m_name.text, QPointF(kTextsLeft, kNameTop));
    const QSizeF location = m_location.text.sizeForWidth(0);
    // A name 90 wide ends at 160, so the location starts at 174 and its box reaches 274 at most,
    // however long the text.
    m_location.rect = QRectF(m_name.rect.right() + kLocationGap, m_name.rect.center().y() - location.height() / 2,
                             qMin(location.width(), kLocationMaxWidth), location.height());
    m_filing.rect = centredOn(m_filing.text, kTextsLeft, kFilingCentreY);

    // The icon spans 70 to 88 across and 78 to 96 down, so both figures are centred on 87 and the
    // ranking text starts at 92.
    m_rankingIcon = QRectF(kTextsLeft, kFiguresTop, kIconSide, kIconSide);
    const qreal figuresCentre = m_rankingIcon.center().y();
    m_ranking.rect = centredOn(m_ranking.text, m_rankingIcon.right() + kIconGap, figuresCentre);
    // The salary icon follows the end of the ranking text, so a longer ranking pushes the whole
    // salary part to the right.
    m_salaryIcon = QRectF(m_ranking.rect.right() + Screen::scaled(24), kFiguresTop, kIconSide, kIconSide);
    m_salary.rect = centredOn(m_salary.text, m_salaryIcon.right() + kIconGap, figuresCentre);
}

void ChoiceDetailSchoolView::paintEvent(QPaintEvent *)
{
    // Without a school even the logo's circle and the arrow are left out.
    if (!hasSchool())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The logo's round place stays light grey until the picture has come.
    p.setPen(Qt::NoPen);
    // The circle has to come before paintSchool, or it would cover what that draws there.
    p.setBrush(kLogoGround);
    p.drawEllipse(logoRect());
    paintSchool(p, Qt::AlignLeft | Qt::AlignVCenter);
    // The empty source rectangle stands for the whole picture.
    p.drawPixmap(arrowRect(), Images::named(arrowName()), QRectF());
}
