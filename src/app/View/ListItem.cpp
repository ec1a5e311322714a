#include "ListItem.h"

#include "foundation/Strings.h"
#include "ui/Fonts.h"
#include "ui/Screen.h"

#include <QLabel>

ListItem::ListItem(const QRect &frame, const QPixmap &image, const QPixmap &highlightImage, const QString &text,
                   QWidget *parent)
    : QWidget(parent)
{
    setGeometry(frame);
    m_imageTitle = text;
    m_image = image;
    m_iconHighlight = highlightImage;

    m_iconView = new QLabel(this);
    m_iconView->setObjectName(QStringLiteral("listItemIcon"));
    m_iconView->setPixmap(image);
    m_iconView->setScaledContents(true);
    m_iconView->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The test and careers tools carry the badge after their caption.
    m_hasBadge = text == Strings::localized(QStringLiteral("market_test"))
                 || text == Strings::localized(QStringLiteral("market_career"));
    m_captionLabel = new QLabel(this);
    m_captionLabel->setObjectName(QStringLiteral("listItemCaption"));
    const QFont font = Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), Screen::scaled(14));
    m_captionLabel->setFont(font);
    m_captionLabel->setAlignment(Qt::AlignCenter);
    m_captionLabel->setStyleSheet(QStringLiteral("color: rgb(57, 57, 74); background: transparent;"));
    m_captionLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (m_hasBadge) {
        const int side = font.pixelSize();
        m_captionLabel->setTextFormat(Qt::RichText);
        m_captionLabel->setText(QStringLiteral("%1<img src=\":/images/v.svg\" width=\"%2\" height=\"%2\">")
                                    .arg(text.toHtmlEscaped())
                                    .arg(side));
    } else {
        m_captionLabel->setTextFormat(Qt::PlainText);
        m_captionLabel->setText(text);
    }

    const qreal d = Screen::scaledCapped(80);
    m_imageRect = QRectF(0, 0, d, d);
    m_textRect = QRectF(0, d + 10, d, 15);
    m_iconView->setGeometry(m_imageRect.toAlignedRect());
    // The caption keeps its 15-point box centred on the design's, tall enough for the font here.
    const int textHeight = qMax(15, m_captionLabel->sizeHint().height());
    m_captionLabel->setGeometry(QRectF(m_textRect.x(), m_textRect.center().y() - textHeight / 2.0, d, textHeight)
                                    .toAlignedRect());
    setAccessibleName(text);
}

ListItem::ListItem(const QRect &frame, const QPixmap &image, const QString &text, QWidget *parent)
    : ListItem(frame, image, QPixmap(), text, parent)
{
}

void ListItem::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    m_iconView->setPixmap(highlighted && !m_iconHighlight.isNull() ? m_iconHighlight : m_image);
}
