#include "FindSchoolCardView.h"

#include "Model/SchoolInfo.h"
#include "Util/ToolsUtil.h"
#include "View/CircularPicture.h"
#include "View/RecommendCellText.h"
#include "foundation/Strings.h"
#include "ui/Fonts.h"
#include "ui/ImageLoader.h"
#include "ui/Images.h"
#include "ui/RichTextLabel.h"
#include "ui/Screen.h"

#include <QPainter>

#include <cmath>

namespace {

const QColor kGrey(181, 181, 181);
const QColor kBlue(0, 175, 240);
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
    : QWidget(parent)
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
    const QString caption = Strings::localized(QStringLiteral("school_ranking"));
    AttributedString text(caption + QLatin1Char(' ') + (rankIndex >= 1 ? QString::number(rankIndex) : QStringLiteral("-")), light(12),
                          kGrey);
    // From the sixth character on: the rank, after the caption and its blank.
    text.setFont(medium(s(16)), 5, text.length());
    text.setColor(kBlue, 5, text.length());
    return text;
}

AttributedString FindSchoolCardView::salaryText(double salaryRatio)
{
    if (salaryRatio > 0) {
        AttributedString text(Strings::localizedFormat(QStringLiteral("recommend_schmaj_salary_text_value"), {std::floor(salaryRatio * 100)}),
                              light(s(12)), kGrey);
        // From the seventh character the figure up to its per cent sign; the sign stays small, blue too.
        int percent = int(text.string().indexOf(QLatin1Char('%'), 6));
        if (percent < 0)
            percent = text.length();
        text.setFont(medium(s(16)), 6, percent - 6);
        text.setColor(kBlue, 6, percent - 6);
        text.setColor(kBlue, percent, 1);
        return text;
    }
    AttributedString text(Strings::localized(QStringLiteral("recommend_schmaj_salary_text_placeholder")), light(s(12)), kGrey);
    const int dash = int(text.string().indexOf(QLatin1Char('-')));
    text.setFont(medium(s(16)), dash, 1);
    text.setColor(kBlue, dash, 1);
    return text;
}

void FindSchoolCardView::setSchool(const SchoolInfo &school)
{
    m_name.text = AttributedString(school.schName.value_or(QString()), light(s(18)), kName);
    m_location.text = AttributedString(school.schLoc.value_or(QString()), light(12), kGrey);
    m_filing.text = filingText(school);
    m_ranking.text = rankingText(school.schRankIndex);
    m_salary.text = salaryText(school.salaryRatio);
    m_hasSchool = true;
    layoutLines();

    m_logo = QPixmap();
    ImageLoader::loadImage(
        this, school.schLogo.value_or(QString()), QPixmap(), [this] { return (logoRect().size() * devicePixelRatio()).toSize(); },
        [this](const QPixmap &logo) {
            m_logo = logo.isNull() ? QPixmap() : CircularPicture::of(logo);
            update(logoRect().toAlignedRect());
        });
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
    paintedItemsChanged(this);
    update();
}

void FindSchoolCardView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    update();
}

const FindSchoolCardView::Line *FindSchoolCardView::lineAt(int index) const
{
    const Line *lines[] = {&m_name, &m_location, &m_filing, &m_ranking, &m_salary};
    return index >= 0 && index < 5 ? lines[index] : nullptr;
}

int FindSchoolCardView::paintedItemCount() const
{
    return m_hasSchool ? 5 : 0;
}

QRect FindSchoolCardView::paintedItemRect(int index) const
{
    const Line *line = lineAt(index);
    return line ? line->rect.toAlignedRect() : QRect();
}

QString FindSchoolCardView::paintedItemName(int index) const
{
    const Line *line = lineAt(index);
    return line ? line->text.string() : QString();
}

QAccessible::Role FindSchoolCardView::paintedItemRole(int) const
{
    return QAccessible::StaticText;
}

void FindSchoolCardView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), kGround);
    // The white card inside its hairline edge, the four sides filled half a point wide.
    const QRectF card = cardRect();
    p.fillRect(card, Qt::white);
    const qreal edge = 0.5;
    p.fillRect(QRectF(card.left(), card.top(), card.width(), edge), kEdge);
    p.fillRect(QRectF(card.left(), card.bottom() - edge, card.width(), edge), kEdge);
    p.fillRect(QRectF(card.left(), card.top() + edge, edge, card.height() - 2 * edge), kEdge);
    p.fillRect(QRectF(card.right() - edge, card.top() + edge, edge, card.height() - 2 * edge), kEdge);
    if (!m_hasSchool)
        return;

    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_logo.isNull())
        p.drawPixmap(logoRect(), m_logo, QRectF());

    for (const Line *line : {&m_name, &m_location, &m_filing, &m_ranking, &m_salary})
        line->text.draw(&p, line->rect, Qt::AlignLeft | Qt::AlignTop, 1);
    p.drawPixmap(m_rankingIcon, Images::named(rankingIconName()), QRectF());
    p.drawPixmap(m_salaryIcon, Images::named(salaryIconName()), QRectF());
}
