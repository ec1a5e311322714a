#include "ListItem.h"

#include "ScaledPictures.h"

#include "foundation/Strings.h"
#include "ui/Fonts.h"
#include "ui/PlainLabel.h"
#include "ui/Screen.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

const QColor ListItem::kCaptionColor(57, 57, 74);

ListItem::ListItem(const QRect &frame, const QPixmap &image, const QPixmap &highlightImage, const QString &text,
                   QWidget *parent)
    : QWidget(parent)
{
    setGeometry(frame);
    m_imageTitle = text;
    m_caption = text;
    m_image = image;
    m_iconHighlight = highlightImage;

    // The test and careers tools carry the badge after their caption.
    m_hasBadge = text == Strings::localized(QStringLiteral("market_test"))
                 || text == Strings::localized(QStringLiteral("market_career"));
    m_captionFont = Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), Screen::scaled(14));
    int captionHeight = 0;
    if (m_hasBadge) {
        const int side = m_captionFont.pixelSize();
        m_badgeCaption = PlainLabel::create(this, QString(), m_captionFont, kCaptionColor);
        m_badgeCaption->setObjectName(QStringLiteral("listItemCaption"));
        m_badgeCaption->setAlignment(Qt::AlignCenter);
        m_badgeCaption->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_badgeCaption->setTextFormat(Qt::RichText);
        m_badgeCaption->setText(QStringLiteral("%1<img src=\":/images/v.svg\" width=\"%2\" height=\"%2\">")
                                    .arg(text.toHtmlEscaped())
                                    .arg(side));
        captionHeight = m_badgeCaption->sizeHint().height();
    } else {
        // As high as a label of it measures itself.
        captionHeight = QFontMetrics(m_captionFont).boundingRect(0, 0, 2000, 2000, 0, text).height();
    }

    const qreal d = Screen::scaledCapped(80);
    m_imageRect = QRectF(0, 0, d, d);
    m_textRect = QRectF(0, d + 10, d, 15);
    // The caption keeps its 15-point box centred on the design's, tall enough for the font here.
    const int textHeight = qMax(15, captionHeight);
    m_captionRect = QRectF(m_textRect.x(), m_textRect.center().y() - textHeight / 2.0, d, textHeight).toAlignedRect();
    if (m_badgeCaption)
        m_badgeCaption->setGeometry(m_captionRect);
    setAccessibleName(text);
}

ListItem::ListItem(const QRect &frame, const QPixmap &image, const QString &text, QWidget *parent)
    : ListItem(frame, image, QPixmap(), text, parent)
{
}

QPixmap ListItem::shownIcon() const
{
    return m_highlighted && !m_iconHighlight.isNull() ? m_iconHighlight : m_image;
}

void ListItem::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    update(iconRect());
}

void ListItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPixmap icon = shownIcon();
    const QRect iconBox = iconRect();
    if (!icon.isNull() && !iconBox.isEmpty()) {
        // Scaled smoothly to the icon's pixels.
        const qreal ratio = devicePixelRatio();
        painter.drawPixmap(iconBox.topLeft(), ScaledPictures::scaled(icon, iconBox.size() * ratio, ratio));
    }
    if (!m_badgeCaption && !m_caption.isEmpty()) {
        painter.setFont(m_captionFont);
        painter.setPen(kCaptionColor);
        painter.drawText(m_captionRect, Qt::AlignCenter | Qt::TextForceLeftToRight, m_caption);
    }
}
