#include "SchoolHeaderTexts.h"

#include "Util/ToolsUtil.h"
#include "ui/ChipLabel.h"
#include "ui/Fonts.h"
#include "ui/ImageLoader.h"
#include "ui/Images.h"

#include <QPainter>
#include <QStyle>

#include <cmath>

namespace {
// A tag's outline is one point, with four of padding inside it; tags are 20 high, 4 apart.
constexpr int kTagBorder = 1;
constexpr int kTagPadding = 4;
constexpr int kTagHeight = 20;
constexpr int kTagSpacing = 4;
constexpr qreal kTagRadius = 3;
constexpr int kRankingWidth = 150;
constexpr int kRankingHeight = 20;
constexpr int kPictureSpacing = 4;
constexpr int kLogoSide = 80;
constexpr int kTextsLeft = kLogoSide + 20;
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

QFont SchoolHeaderTexts::tagFont()
{
    return Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 11);
}

QFont SchoolHeaderTexts::rankingFont()
{
    return Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 12);
}

QSize SchoolHeaderTexts::tagSize(const QString &text)
{
    // As a label sizes its plain text: the text's box, then the outline and the padding around it.
    const QRect box = QFontMetrics(tagFont()).boundingRect(QRect(0, 0, 2000, 2000), 0, text);
    const int edge = kTagBorder + kTagPadding;
    return QSize(box.width() + 2 * edge, box.height() + 2 * kTagBorder);
}

void SchoolHeaderTexts::setContent(const QString &name, const QStringList &tags, const QString &ranking, int headerWidth)
{
    m_name = name;
    m_ranking = ranking;
    // The name wraps within 150 less than the header and shows two lines at most.
    const int nameWidth = headerWidth - 150;
    const QFont font = nameFont();
    const QRectF measured = ToolsUtil::getTextRect(name, QSizeF(nameWidth, 1e6), font);
    m_nameRect = QRect(kTextsLeft, 0, nameWidth, qMin(int(std::ceil(measured.height())), 2 * QFontMetrics(font).lineSpacing()));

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
    return m_name.isNull() && m_ranking.isNull() ? 0 : int(m_tags.size()) + 2;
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
    return m_ranking;
}

QAccessible::Role SchoolHeaderTexts::paintedItemRole(int index) const
{
    // The ranking was a button with no action, and reads as one.
    return index == paintedItemCount() - 1 ? QAccessible::Button : QAccessible::StaticText;
}

void SchoolHeaderTexts::paintEvent(QPaintEvent *)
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

    p.setPen(Qt::white);
    p.setFont(nameFont());
    p.drawText(m_nameRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextForceLeftToRight, m_name);

    p.setFont(tagFont());
    const int edge = kTagBorder + kTagPadding;
    for (const Tag &tag : std::as_const(m_tags)) {
        p.save();
        ChipLabel::paintChip(p, tag.rect, QColor(), Qt::white, kTagRadius);
        p.restore();
        p.drawText(tag.rect.adjusted(edge, kTagBorder, -edge, -kTagBorder), Qt::AlignCenter | Qt::TextForceLeftToRight, tag.text);
    }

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
    p.setFont(rankingFont());
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, m_ranking);
}
