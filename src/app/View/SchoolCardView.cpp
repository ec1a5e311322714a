#include "SchoolCardView.h"

#include "View/CircularPicture.h"
#include "foundation/Strings.h"
#include "ui/ImageLoader.h"
#include "ui/Images.h"

#include <QPainter>

namespace {

const QColor kGrey(181, 181, 181);
const QColor kBlue(0, 175, 240);

// The ranking's figure follows its four-character caption and a blank.
constexpr int kRankingFigure = 5;
// The salary's figure follows its six-character caption.
constexpr int kSalaryFigure = 6;

} // namespace

SchoolCardView::SchoolCardView(QWidget *parent)
    : QWidget(parent)
{
}

QString SchoolCardView::rankingLine(qint64 rankIndex)
{
    return Strings::localized(QStringLiteral("school_ranking")) + QLatin1Char(' ')
           + (rankIndex >= 1 ? QString::number(rankIndex) : QStringLiteral("-"));
}

AttributedString SchoolCardView::rankingRuns(const QString &line, const QFont &font, const QFont &figureFont)
{
    AttributedString text(line, font, kGrey);
    text.setFont(figureFont, kRankingFigure, text.length());
    text.setColor(kBlue, kRankingFigure, text.length());
    return text;
}

AttributedString SchoolCardView::salaryRuns(const QString &line, bool hasFigure, const QFont &font, const QFont &figureFont)
{
    AttributedString text(line, font, kGrey);
    if (hasFigure) {
        const int percent = int(line.indexOf(QLatin1Char('%'), kSalaryFigure));
        const int end = percent < 0 ? text.length() : percent;
        text.setFont(figureFont, kSalaryFigure, end - kSalaryFigure);
        text.setColor(kBlue, kSalaryFigure, end - kSalaryFigure);
        if (percent >= 0)
            text.setColor(kBlue, percent, 1);
        return text;
    }
    const int dash = int(line.indexOf(QLatin1Char('-')));
    if (dash >= 0) {
        text.setFont(figureFont, dash, 1);
        text.setColor(kBlue, dash, 1);
    }
    return text;
}

void SchoolCardView::setLines(const AttributedString &name, const AttributedString &location, const AttributedString &filing,
                              const AttributedString &ranking, const AttributedString &salary, const QString &logoAddress)
{
    m_name.text = name;
    m_location.text = location;
    m_filing.text = filing;
    m_ranking.text = ranking;
    m_salary.text = salary;
    m_hasSchool = true;
    layoutLines();
    paintedItemsChanged(this);
    update();

    m_logo = QPixmap();
    ImageLoader::loadImage(
        this, logoAddress, QPixmap(), [this] { return (logoPlace().size() * devicePixelRatio()).toSize(); },
        [this](const QPixmap &logo) {
            m_logo = CircularPicture::of(logo);
            update(logoPlace().toAlignedRect());
        });
}

void SchoolCardView::paintSchool(QPainter &painter, Qt::Alignment lineAlignment) const
{
    if (!m_logo.isNull())
        painter.drawPixmap(logoPlace(), m_logo, QRectF());
    for (const Line *line : {&m_name, &m_location, &m_filing, &m_ranking, &m_salary})
        line->text.draw(&painter, line->rect, lineAlignment, 1);
    painter.drawPixmap(m_rankingIcon, Images::named(rankingIconName()), QRectF());
    painter.drawPixmap(m_salaryIcon, Images::named(salaryIconName()), QRectF());
}

void SchoolCardView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    update();
}

const SchoolCardView::Line *SchoolCardView::lineAt(int index) const
{
    const Line *lines[] = {&m_name, &m_location, &m_filing, &m_ranking, &m_salary};
    return index >= 0 && index < 5 ? lines[index] : nullptr;
}

int SchoolCardView::paintedItemCount() const
{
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
