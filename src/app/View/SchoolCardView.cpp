/*
 * Turns a school's figures into five styled lines, places them by their measured sizes and paints
 * them in one widget. setSchool() builds the texts, has layoutLines() store their rects and only
 * then announces the change, so painting and screen readers work from the same stored lines. The
 * logo arrives later through a callback and repaints just its own place. What hangs on the view's
 * size, the card and the arrow, is worked out anew at each call instead of being stored.
 */
#include "SchoolCardView.h"

#include "Model/SchoolInfo.h"
#include "Util/ToolsUtil.h"
#include "View/CircularPicture.h"
#include "View/HairlineBorder.h"
#include "View/RecommendCellText.h"
#include "foundation/ModelReader.h"
#include "foundation/Strings.h"
#include "ui/ImageLoader.h"
#include "ui/Images.h"
#include "ui/RichTextLabel.h"

#include <QPainter>

#include <cmath>

namespace {

const QColor kGrey(181, 181, 181);
const QColor kBlue(0, 175, 240);
const QColor kName(57, 57, 74);
const QColor kEdge(238, 238, 238);
const QColor kGround(246, 246, 246);
const QColor kLogoGround(230, 230, 236);

// The ranking's figure follows its four-character caption and a blank.
constexpr int kRankingFigure = 5;
// The salary's figure follows its six-character caption.
constexpr int kSalaryFigure = 6;

// Every line is one line: measured as it is drawn (one line at most), its drawing reuses the layout
// its measuring made rather than laying it out again.
constexpr int kLines = 1;

// A line at its natural size, centred on the height.
QRectF centredOn(const AttributedString &text, qreal x, qreal centreY)
{
    const QSizeF size = text.sizeForWidth(0, kLines);
    return QRectF(QPointF(x, centreY - size.height() / 2), size);
}

// Colours a finished salary line by position, so with hasFigure the line must carry its
// six-character caption first. For that caption followed by "57%", the sign is found at 8, the two
// characters from 6 get the figure's face in blue, and the sign turns blue but keeps the caption's
// face. Without a sign the figure runs to the line's end.
AttributedString salaryRunsIn(const QString &line, bool hasFigure, const QFont &font, const QFont &figureFont)
{
    AttributedString text(line, font, kGrey);
    if (hasFigure) {
        // The search starts behind the caption, so a per cent sign within the caption would not be
        // taken for the figure's end.
        const int percent = int(line.indexOf(QLatin1Char('%'), kSalaryFigure));
        const int end = percent < 0 ? text.length() : percent;
        text.setFont(figureFont, kSalaryFigure, end - kSalaryFigure);
        text.setColor(kBlue, kSalaryFigure, end - kSalaryFigure);
        if (percent >= 0)
            text.setColor(kBlue, percent, 1);
        return text;
    }
    // Only the first dash is picked out; a placeholder without one stays grey throughout.
    const int dash = int(line.indexOf(QLatin1Char('-')));
    if (dash >= 0) {
        text.setFont(figureFont, dash, 1);
        text.setColor(kBlue, dash, 1);
    }
    return text;
}

AttributedString minimumScoreLine(const SchoolCardLook &look, const SchoolInfo &school)
{
    // The year is cut to its last two digits, 2023 giving "23"; a year below 1 counts as missing.
    const QString year = school.toudangYear < 1 ? QStringLiteral("-") : QString::number(school.toudangYear % 100);
    const QString word = Strings::localized(school.isPredict ? QStringLiteral("enroll_predict_toudang_score_min")
                                                             : QStringLiteral("enroll_toudang_score_min"));
    const QString score = school.toudangScore < 1 ? QStringLiteral("-") : QString::number(school.toudangScore);
    // Only a negative ratio means no chance is known. A ratio of 0 is a real value and is
    // formatted as a per cent.
    const QString ratio = school.safeRatio < 0 ? QStringLiteral("-")
                                               : Strings::format(QStringLiteral("%.0f%%"),
                                                                 {ToolsUtil::getFormatPercentValue(school.safeRatio)});
    AttributedString text(year + word + QLatin1Char(' '), look.filing, kGrey);
    text.append(score, look.filingScore, kBlue);
    text.append(QStringLiteral("    ") + Strings::localized(QStringLiteral("touch_ratio")) + QLatin1Char(' '));
    text.append(ratio, look.filingChance, kBlue);
    return text;
}

// The slot answer's school; an answer without a chance shows "-", not a chance of 0.
SchoolInfo schoolOf(const QJsonObject &sch)
{
    SchoolInfo school;
    school.schName = ModelReader::toText(sch.value(QStringLiteral("sch_name")));
    school.schLoc = ModelReader::toText(sch.value(QStringLiteral("sch_loc")));
    school.schLogo = ModelReader::toText(sch.value(QStringLiteral("sch_logo")));
    school.toudangScore = ModelReader::toInteger(sch.value(QStringLiteral("toudang_score"))).value_or(0);
    school.toudangYear = ModelReader::toInteger(sch.value(QStringLiteral("toudang_year"))).value_or(0);
    school.isPredict = ModelReader::toFlag(sch.value(QStringLiteral("is_predict"))).value_or(false);
    // The chance falls back to -1 because 0 is a valid one. The other numbers fall back to 0,
    // which the lines show as missing: "-" for score, year and rank, the placeholder for the
    // salary.
    school.safeRatio = float(ModelReader::toReal(sch.value(QStringLiteral("safe_ratio"))).value_or(-1.0));
    school.schRankIndex = ModelReader::toInteger(sch.value(QStringLiteral("sch_rank_index"))).value_or(0);
    school.salaryRatio = ModelReader::toReal(sch.value(QStringLiteral("salary_ratio"))).value_or(0.0);
    return school;
}

} // namespace

SchoolCardView::SchoolCardView(const SchoolCardLook &look, QWidget *parent)
    : QWidget(parent)
    , m_look(look)
{
    setObjectName(look.objectName);
}

// The blank added here sits at index 4 behind the four-character caption, which is what makes the
// figure start at kRankingFigure. In "综合排名 12" the figure takes indexes 5 and 6. A caption of
// another length would shift the blue part, so the two must change together.
QString SchoolCardView::rankingLine(qint64 rankIndex)
{
    return Strings::localized(QStringLiteral("school_ranking")) + QLatin1Char(' ') +
           (rankIndex >= 1 ? QString::number(rankIndex) : QStringLiteral("-"));
}

AttributedString SchoolCardView::rankingRuns(const QString &line, const QFont &font, const QFont &figureFont)
{
    AttributedString text(line, font, kGrey);
    text.setFont(figureFont, kRankingFigure, text.length());
    text.setColor(kBlue, kRankingFigure, text.length());
    return text;
}

AttributedString SchoolCardView::filingText(const SchoolCardLook &look, const SchoolInfo &school)
{
    if (look.wording == SchoolCardLook::Wording::MinimumScore)
        return minimumScoreLine(look, school);
    // This wording comes as markup, so it is parsed into runs, starting from the filing face and
    // grey.
    return RichTextLabel::parse(RecommendCellText::scoreLineMarkup(school.toudangYear, school.isPredict,
                                                                   school.toudangScore, school.safeRatio, true),
                                look.filing, kGrey);
}

AttributedString SchoolCardView::rankingText(const SchoolCardLook &look, qint64 rankIndex)
{
    return rankingRuns(rankingLine(rankIndex), look.rankingCaption, look.rankingFigure);
}

AttributedString SchoolCardView::salaryText(const SchoolCardLook &look, double salaryRatio)
{
    // Written as a negated test so that a NaN ratio takes the placeholder too, along with 0 and
    // negative ones; "salaryRatio <= 0" would let NaN through to the figure.
    if (!(salaryRatio > 0))
        return salaryRuns(look, Strings::localized(QStringLiteral("recommend_schmaj_salary_text_placeholder")), false);
    // Whole per cents, fractions dropped. The nudge keeps a ratio such as 0.57, whose product in binary
    // falls just short of 57, from showing one less on either card.
    return salaryRuns(look,
                      Strings::localizedFormat(QStringLiteral("recommend_schmaj_salary_text_value"),
                                               {std::floor(salaryRatio * 100 + 1e-7)}),
                      true);
}

AttributedString SchoolCardView::salaryRuns(const SchoolCardLook &look, const QString &line, bool hasFigure)
{
    return salaryRunsIn(line, hasFigure, look.salaryCaption, look.salaryFigure);
}

void SchoolCardView::setSchool(const QJsonObject &sch)
{
    setSchool(schoolOf(sch));
}

void SchoolCardView::setSchool(const SchoolInfo &school)
{
    // A missing name or location becomes an empty line. It is still measured and placed, so the
    // lines that depend on it keep working.
    m_name.text = AttributedString(school.schName.value_or(QString()), m_look.name, kName);
    m_location.text = AttributedString(school.schLoc.value_or(QString()), m_look.location, kGrey);
    m_filing.text = filingText(m_look, school);
    m_ranking.text = rankingText(m_look, school.schRankIndex);
    m_salary.text = salaryText(m_look, school.salaryRatio);
    m_hasSchool = true;
    // The layout measures the texts, so it comes after all five are set. The change is announced
    // after it, so whoever asks for the items then gets the new rects and count.
    layoutLines();
    paintedItemsChanged(this);
    update();

    // Dropped before loading, so the previous school's logo is not shown beside the new name while
    // the new one is on its way.
    m_logo = QPixmap();
    // The wanted size is given as a function, so it uses the view's pixel ratio at the time it is
    // called: a logo 50 points wide at a ratio of 2 asks for 100 pixels.
    ImageLoader::loadImage(
        this, school.schLogo.value_or(QString()), QPixmap(),
        [this] { return (m_look.logo.size() * devicePixelRatio()).toSize(); },
        [this](const QPixmap &logo) {
            m_logo = CircularPicture::of(logo);
            // The aligned rect rounds outwards, so a logo from 10.5 to 54.5 repaints 10 to 55 and
            // no half-covered edge is left stale.
            update(m_look.logo.toAlignedRect());
        });
}

QRectF SchoolCardView::cardRect() const
{
    if (m_look.surroundings != SchoolCardLook::Surroundings::Card)
        return QRectF();
    // As wide as the view less the card's inset on either side.
    return QRectF(m_look.cardLeft, 0, width() - 2 * m_look.cardLeft, m_look.cardHeight);
}

QRectF SchoolCardView::arrowRect() const
{
    if (m_look.surroundings != SchoolCardLook::Surroundings::LogoPlaceAndArrow)
        return QRectF();
    // Centred in the view's height.
    const QSizeF size = Images::named(arrowName()).deviceIndependentSize();
    // The size in points already allows for the picture's own pixel ratio. In a view 375 wide with
    // arrowRight at 13, an arrow 8 wide would start at 354.
    return QRectF(QPointF(width() - m_look.arrowRight - size.width(), (height() - size.height()) / 2), size);
}

// Places the parts in order of dependence: the location needs the name's rect, and the salary's
// picture needs the ranking text's. Nothing here reads the view's width or height, so new texts
// call for a new layout but a resize does not.
void SchoolCardView::layoutLines()
{
    const qreal x = m_look.textsLeft;
    m_name.rect = QRectF(QPointF(x, m_look.nameTop), m_name.text.sizeForWidth(0, kLines));
    const QSizeF location = m_location.text.sizeForWidth(0, kLines);
    // A location 130 wide is cut to a widest of 100, while a shorter one keeps its own width. The
    // height is limited before centring, so the location's middle stays on the name's either way.
    const QSizeF shown(qMin(location.width(), m_look.locationMaxWidth),
                       m_look.locationWithinNameHeight ? qMin(location.height(), m_name.rect.height())
                                                       : location.height());
    m_location.rect =
        QRectF(QPointF(m_name.rect.right() + m_look.locationGap, m_name.rect.center().y() - shown.height() / 2), shown);
    m_filing.rect = centredOn(m_filing.text, x, m_look.filingCentreY);

    const qreal side = m_look.pictureSide;
    m_rankingIcon = QRectF(x, m_look.figuresTop, side, side);
    m_ranking.rect = figureTextAfter(m_ranking.text, m_rankingIcon);
    // A longer ranking figure pushes the salary's picture and text to the right, as they have no
    // fixed column.
    m_salaryIcon = QRectF(m_ranking.rect.right() + m_look.salaryGap, m_look.figuresTop, side, side);
    m_salary.rect = figureTextAfter(m_salary.text, m_salaryIcon);
}

QRectF SchoolCardView::figureTextAfter(const AttributedString &text, const QRectF &picture) const
{
    const qreal x = picture.right() + m_look.pictureGap;
    // With a picture from 78 to 96, a text 16 high is centred on 87 and starts at 79; otherwise it
    // would start at 78, level with the picture.
    if (m_look.figuresCentredOnPictures)
        return centredOn(text, x, picture.center().y());
    return QRectF(QPointF(x, picture.top()), text.sizeForWidth(0, kLines));
}

void SchoolCardView::paintCard(QPainter &painter) const
{
    // The order matters: the grey covers the whole view, the white goes over it, and the edge
    // comes last so that the white does not cover it.
    painter.fillRect(rect(), kGround);
    // The white card inside its hairline edge.
    const QRectF card = cardRect();
    painter.fillRect(card, Qt::white);
    HairlineBorder::paint(painter, card, kEdge);
}

void SchoolCardView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const bool card = m_look.surroundings == SchoolCardLook::Surroundings::Card;
    if (card)
        paintCard(p);
    // Until the first school is set the lines have neither texts nor rects, so painting ends with
    // the bare card, or with nothing for the other surroundings.
    if (!m_hasSchool)
        return;

    // Set after the card's fills, so these hints serve the round place and the scaled pictures
    // that follow.
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!card) {
        // The logo's round place stays light grey until the picture has come.
        p.setPen(Qt::NoPen);
        p.setBrush(kLogoGround);
        p.drawEllipse(m_look.logo);
    }
    // An empty source rect means the whole pixmap, scaled into the target.
    if (!m_logo.isNull())
        p.drawPixmap(m_look.logo, m_logo, QRectF());
    // Rects other than the location's are exactly as large as their texts, so the alignment tells
    // mainly where the location has been cut down.
    for (const Line *line : {&m_name, &m_location, &m_filing, &m_ranking, &m_salary})
        line->text.draw(&p, line->rect, m_look.linesAlignment, kLines);
    p.drawPixmap(m_rankingIcon, Images::named(rankingIconName()), QRectF());
    p.drawPixmap(m_salaryIcon, Images::named(salaryIconName()), QRectF());
    if (!card)
        p.drawPixmap(arrowRect(), Images::named(arrowName()), QRectF());
}

void SchoolCardView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The lines keep their rects; only the card's right edge and the arrow move, and painting
    // works both out from the new size.
    update();
}

// Gives the lines in reading order, and null for an index outside 0 to 4, which the callers turn
// into an empty rect or name. A new line needs adding here and to the list in paintEvent(), with
// the 5 raised both here and in paintedItemCount().
const SchoolCardView::Line *SchoolCardView::lineAt(int index) const
{
    const Line *lines[] = {&m_name, &m_location, &m_filing, &m_ranking, &m_salary};
    return index >= 0 && index < 5 ? lines[index] : nullptr;
}

int SchoolCardView::paintedItemCount() const
{
    // Once a school has been set the count stays at 5, even if some of its texts are empty.
    return m_hasSchool ? 5 : 0;
}

QRect SchoolCardView::paintedItemRect(int index) const
{
    const Line *line = lineAt(index);
    return line ? line->rect.toAlignedRect() : QRect();
}

QString SchoolCardView::paintedItemName(int index) const
{
    const Line *line = lineAt(index);
    return line ? line->text.string() : QString();
}

QAccessible::Role SchoolCardView::paintedItemRole(int) const
{
    return QAccessible::StaticText;
}
