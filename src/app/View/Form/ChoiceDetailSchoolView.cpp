#include "ChoiceDetailSchoolView.h"

#include "Model/SchoolInfo.h"
#include "Util/ToolsUtil.h"
#include "View/CircularPicture.h"
#include "foundation/ModelReader.h"
#include "foundation/Strings.h"
#include "ui/Fonts.h"
#include "ui/ImageLoader.h"
#include "ui/Images.h"
#include "ui/Screen.h"

#include <QPainter>

#include <cmath>

namespace {

const QColor kGrey(181, 181, 181);
const QColor kBlue(0, 175, 240);
const QColor kName(57, 57, 74);
const QColor kLogoGround(230, 230, 236);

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

QRectF centredOn(const AttributedString &text, qreal x, qreal centreY)
{
    const QSizeF size = text.sizeForWidth(0);
    return QRectF(QPointF(x, centreY - size.height() / 2), size);
}

} // namespace

ChoiceDetailSchoolView::ChoiceDetailSchoolView(QWidget *parent)
    : QWidget(parent)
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
    return QRectF(QPointF(width() - kArrowRight - size.width(), (height() - size.height()) / 2), size);
}

AttributedString ChoiceDetailSchoolView::filingText(const SchoolInfo &school)
{
    const QString year = school.toudangYear < 1 ? QStringLiteral("-") : QString::number(school.toudangYear % 100);
    const QString word = Strings::localized(school.isPredict ? QStringLiteral("enroll_predict_toudang_score_min")
                                                             : QStringLiteral("enroll_toudang_score_min"));
    const QString score = school.toudangScore < 1 ? QStringLiteral("-") : QString::number(school.toudangScore);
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
    const QString label = Strings::localized(QStringLiteral("school_ranking"));
    AttributedString text(label + QLatin1Char(' ') + (rankIndex < 1 ? QStringLiteral("-") : QString::number(rankIndex)),
                          Fonts::systemFont(12), kGrey);
    // The figure, after the label and its blank.
    text.setFont(Fonts::systemFont(Screen::scaled(16)), 5, text.length());
    text.setColor(kBlue, 5, text.length());
    return text;
}

AttributedString ChoiceDetailSchoolView::salaryText(double salaryRatio)
{
    if (salaryRatio > 0) {
        AttributedString text(Strings::format(Strings::localized(QStringLiteral("recommend_schmaj_salary_text_value")),
                                              {std::floor(salaryRatio * 100)}),
                              Fonts::systemFont(Screen::scaled(12)), kGrey);
        // From the seventh character the figure up to its per cent sign, which stays small.
        int percent = int(text.string().indexOf(QLatin1Char('%'), 6));
        if (percent < 0)
            percent = text.length();
        text.setFont(Fonts::systemFont(Screen::scaled(16)), 6, percent - 6);
        text.setColor(kBlue, 6, text.length());
        return text;
    }
    AttributedString text(Strings::localized(QStringLiteral("recommend_schmaj_salary_text_placeholder")),
                          Fonts::systemFont(Screen::scaled(12)), kGrey);
    const int dash = int(text.string().lastIndexOf(QLatin1Char('-')));
    text.setFont(Fonts::systemFont(Screen::scaled(16)), dash, 1);
    text.setColor(kBlue, dash, 1);
    return text;
}

void ChoiceDetailSchoolView::setSchool(const QJsonObject &sch)
{
    SchoolInfo school;
    school.toudangScore = ModelReader::toInteger(sch.value(QStringLiteral("toudang_score"))).value_or(0);
    school.toudangYear = ModelReader::toInteger(sch.value(QStringLiteral("toudang_year"))).value_or(0);
    school.isPredict = ModelReader::toFlag(sch.value(QStringLiteral("is_predict"))).value_or(false);
    // An answer without a chance shows "-", not a chance of 0.
    school.safeRatio = float(ModelReader::toReal(sch.value(QStringLiteral("safe_ratio"))).value_or(-1.0));
    const qint64 rank = ModelReader::toInteger(sch.value(QStringLiteral("sch_rank_index"))).value_or(0);
    const double salary = ModelReader::toReal(sch.value(QStringLiteral("salary_ratio"))).value_or(0.0);

    m_name.text = AttributedString(ModelReader::toText(sch.value(QStringLiteral("sch_name"))).value_or(QString()),
                                   Fonts::systemFont(18), kName);
    m_location.text = AttributedString(ModelReader::toText(sch.value(QStringLiteral("sch_loc"))).value_or(QString()),
                                       Fonts::systemFont(12), kGrey);
    m_filing.text = filingText(school);
    m_ranking.text = rankingText(rank);
    m_salary.text = salaryText(salary);
    m_hasSchool = true;
    layoutLines();

    m_logo = QPixmap();
    ImageLoader::loadImage(
        this, ModelReader::toText(sch.value(QStringLiteral("sch_logo"))).value_or(QString()), QPixmap(),
        [this] { return (logoRect().size() * devicePixelRatio()).toSize(); },
        [this](const QPixmap &logo) {
            m_logo = CircularPicture::of(logo);
            update(logoRect().toAlignedRect());
        });
}

void ChoiceDetailSchoolView::layoutLines()
{
    m_name.rect = natural(m_name.text, QPointF(kTextsLeft, kNameTop));
    const QSizeF location = m_location.text.sizeForWidth(0);
    m_location.rect = QRectF(m_name.rect.right() + kLocationGap, m_name.rect.center().y() - location.height() / 2,
                             qMin(location.width(), kLocationMaxWidth), location.height());
    m_filing.rect = centredOn(m_filing.text, kTextsLeft, kFilingCentreY);

    m_rankingIcon = QRectF(kTextsLeft, kFiguresTop, kIconSide, kIconSide);
    const qreal figuresCentre = m_rankingIcon.center().y();
    m_ranking.rect = centredOn(m_ranking.text, m_rankingIcon.right() + kIconGap, figuresCentre);
    m_salaryIcon = QRectF(m_ranking.rect.right() + Screen::scaled(24), kFiguresTop, kIconSide, kIconSide);
    m_salary.rect = centredOn(m_salary.text, m_salaryIcon.right() + kIconGap, figuresCentre);
    paintedItemsChanged(this);
    update();
}

void ChoiceDetailSchoolView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    update();
}

const ChoiceDetailSchoolView::Line *ChoiceDetailSchoolView::lineAt(int index) const
{
    const Line *lines[] = {&m_name, &m_location, &m_filing, &m_ranking, &m_salary};
    return index >= 0 && index < 5 ? lines[index] : nullptr;
}

int ChoiceDetailSchoolView::paintedItemCount() const
{
    return m_hasSchool ? 5 : 0;
}

QRect ChoiceDetailSchoolView::paintedItemRect(int index) const
{
    const Line *line = lineAt(index);
    return line ? line->rect.toAlignedRect() : QRect();
}

QString ChoiceDetailSchoolView::paintedItemName(int index) const
{
    const Line *line = lineAt(index);
    return line ? line->text.string() : QString();
}

QAccessible::Role ChoiceDetailSchoolView::paintedItemRole(int) const
{
    return QAccessible::StaticText;
}

void ChoiceDetailSchoolView::paintEvent(QPaintEvent *)
{
    if (!m_hasSchool)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The logo's round place stays light grey until the picture has come.
    p.setPen(Qt::NoPen);
    p.setBrush(kLogoGround);
    p.drawEllipse(logoRect());
    if (!m_logo.isNull())
        p.drawPixmap(logoRect(), m_logo, QRectF());

    for (const Line *line : {&m_name, &m_filing, &m_ranking, &m_salary})
        line->text.draw(&p, line->rect, Qt::AlignLeft | Qt::AlignVCenter, 1);
    m_location.text.draw(&p, m_location.rect, Qt::AlignLeft | Qt::AlignVCenter, 1);

    p.drawPixmap(m_rankingIcon, Images::named(rankingIconName()), QRectF());
    p.drawPixmap(m_salaryIcon, Images::named(salaryIconName()), QRectF());
    p.drawPixmap(arrowRect(), Images::named(arrowName()), QRectF());
}
