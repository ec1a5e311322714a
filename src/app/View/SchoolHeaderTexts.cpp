#include "SchoolHeaderTexts.h"

#include "SchoolTagLabel.h"
#include "Util/ToolsUtil.h"
#include "ui/Fonts.h"
#include "ui/ImageLoader.h"
#include "ui/Images.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <cmath>

namespace {
// Tags are 20 high, 4 apart.
constexpr int kTagHeight = 20;
constexpr int kTagSpacing = 4;
constexpr int kRankingWidth = 150;
constexpr int kRankingHeight = 20;
constexpr int kPictureSpacing = 4;
constexpr int kLogoSide = 80;
constexpr int kTextsLeft = kLogoSide + 20;
constexpr int kNameLines = 2;

// The name as shown within its width: as it wraps, or its first line and the rest cut short with an
// ellipsis when it wraps to more lines than it shows.
QString shownName(const QString &name, const QFont &font, int width)
{
    QTextLayout layout(name, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<QPair<int, int>> lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.append({line.textStart(), line.textLength()});
    }
    layout.endLayout();
    if (lines.size() <= kNameLines)
        return name;
    QStringList shown;
    for (int i = 0; i < kNameLines - 1; ++i)
        shown << name.mid(lines.at(i).first, lines.at(i).second).trimmed();
    shown << QFontMetrics(font).elidedText(name.mid(lines.at(kNameLines - 1).first).trimmed(), Qt::ElideRight, width);
    return shown.join(QLatin1Char('\n'));
}
} // namespace

SchoolHeaderTexts::SchoolHeaderTexts(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("schoolHeaderTexts"));
    m_rankingIcon = QIcon(Images::named(QStringLiteral("rankingwhite_icon")));
}

QFont SchoolHeaderTexts::nameFont()
{
    return Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 24);
}

QFont SchoolHeaderTexts::rankingFont()
{
    return Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 12);
}

QFont SchoolHeaderTexts::rankFont()
{
    return Fonts::fontWithName(QStringLiteral("HelveticaNeue-Medium"), 22);
}

AttributedString SchoolHeaderTexts::rankingTitle(const QString &caption, qint64 rankIndex)
{
    const QString rank = rankIndex >= 1 ? QString::number(rankIndex) : QStringLiteral("-");
    AttributedString title(caption + QLatin1Char(' ') + rank, rankingFont(), Qt::white);
    if (rankIndex >= 1)
        title.setFontOf(rankFont(), rank);
    return title;
}

QSize SchoolHeaderTexts::tagSize(const QString &text)
{
    return QSize(SchoolTagLabel::widthFor(text, kTagHeight), kTagHeight);
}

void SchoolHeaderTexts::setContent(const QString &name, const QStringList &tags, const AttributedString &ranking, int headerWidth)
{
    m_name = name;
    m_ranking = ranking;
    // The name's box is the whole name's, wrapped within 150 less than the header; it shows two lines
    // of it at most, in the middle of that box.
    const int nameWidth = headerWidth - 150;
    const QFont font = nameFont();
    const QRectF measured = ToolsUtil::getTextRect(name, QSizeF(nameWidth, 1e6), font);
    m_nameRect = QRect(kTextsLeft, 0, nameWidth, int(std::ceil(measured.height())));
    m_shownName = shownName(name, font, nameWidth);

    const int tagY = m_nameRect.bottom() + 1 + int(14.0 * headerWidth / 375);
    m_tags.clear();
    int x = kTextsLeft;
    for (const QString &text : tags) {
        const QRect rect(x, tagY, tagSize(text).width(), kTagHeight);
        m_tags.append({text, rect});
        x += rect.width() + kTagSpacing;
    }
    m_rankingRect = QRect(kTextsLeft, tagY + kTagHeight + 18, kRankingWidth, kRankingHeight);

    QRect all = m_nameRect.united(m_rankingRect).united(logoRect());
    for (const Tag &tag : std::as_const(m_tags))
        all = all.united(tag.rect);
    resize(all.right() + 1, all.bottom() + 1);
    paintedItemsChanged(this);
    update();
}

QRect SchoolHeaderTexts::logoRect()
{
    return QRect(0, 0, kLogoSide, kLogoSide);
}

void SchoolHeaderTexts::setLogoAddress(const QString &address)
{
    ImageLoader::loadImage(
        this, address, QPixmap(),
        [this] { return (QSizeF(logoRect().size()) * devicePixelRatio()).toSize(); },
        [this](const QPixmap &logo) { setLogo(logo); });
}

void SchoolHeaderTexts::setLogo(const QPixmap &logo)
{
    if (logo.cacheKey() == m_logo.cacheKey())
        return;
    m_logo = logo;
    m_scaledLogo = QPixmap();
    update(logoRect());
}

QStringList SchoolHeaderTexts::tags() const
{
    QStringList texts;
    for (const Tag &tag : m_tags)
        texts << tag.text;
    return texts;
}

int SchoolHeaderTexts::paintedItemCount() const
{
    return m_name.isNull() && m_ranking.string().isNull() ? 0 : int(m_tags.size()) + 2;
}

QRect SchoolHeaderTexts::paintedItemRect(int index) const
{
    if (index == 0)
        return m_nameRect;
    if (index <= m_tags.size())
        return m_tags.at(index - 1).rect;
    return m_rankingRect;
}

QString SchoolHeaderTexts::paintedItemName(int index) const
{
    if (index == 0)
        return m_name;
    if (index <= m_tags.size())
        return m_tags.at(index - 1).text;
    return m_ranking.string();
}

QAccessible::Role SchoolHeaderTexts::paintedItemRole(int index) const
{
    // The ranking is laid out as a button but a tap on it does nothing: it reads as the text it shows,
    // so no screen reader offers a press that would do nothing.
    Q_UNUSED(index);
    return QAccessible::StaticText;
}

void SchoolHeaderTexts::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    if (!m_logo.isNull()) {
        // Drawn pixel for pixel into the square, scaled first (once, smoothly and to its exact shape,
        // as the label did) unless the loader decoded it at the square's size already.
        const qreal ratio = devicePixelRatio();
        const QSize pixels = (QSizeF(logoRect().size()) * ratio).toSize();
        if (m_logo.size() != pixels && m_scaledLogo.size() != pixels)
            m_scaledLogo = QPixmap::fromImage(m_logo.toImage().scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        p.save();
        p.scale(1 / ratio, 1 / ratio);
        p.drawPixmap(QPointF(logoRect().topLeft()) * ratio, m_logo.size() == pixels ? m_logo : m_scaledLogo);
        p.restore();
    }
    // The logo often comes in a frame of its own: the texts, all right of it, are not drawn again for it.
    if (logoRect().contains(event->rect()))
        return;

    p.setPen(Qt::white);
    p.setFont(nameFont());
    m_nameLines.draw(&p, m_nameRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextForceLeftToRight | Qt::TextDontClip, m_shownName);

    for (const Tag &tag : std::as_const(m_tags))
        SchoolTagLabel::paint(p, tag.rect, tag.text);

    // The ranking as a flat button lays out its picture and title: the picture on the left, centred
    // in height, the title after it.
    QRect textRect = m_rankingRect;
    const int side = style()->pixelMetric(QStyle::PM_ButtonIconSize, nullptr, this);
    const QPixmap picture = m_rankingIcon.pixmap(QSize(side, side), devicePixelRatio());
    if (!picture.isNull()) {
        const QSize shown = (QSizeF(picture.size()) / picture.devicePixelRatio()).toSize();
        const QRect pictureRect(m_rankingRect.x(), m_rankingRect.y() + (m_rankingRect.height() - shown.height()) / 2, shown.width(), shown.height());
        p.drawPixmap(pictureRect, picture);
        textRect.setLeft(pictureRect.right() + 1 + kPictureSpacing);
    }
    m_ranking.draw(&p, textRect, Qt::AlignLeft | Qt::AlignVCenter, 1);
}
