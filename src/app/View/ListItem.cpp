#include "ListItem.h"

#include "MeasuredLabelText.h"
#include "ScaledPictures.h"

#include "foundation/Strings.h"
#include "ui/Fonts.h"
#include "ui/KeptTextLine.h"
#include "ui/Screen.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QTextDocument>
#include <QTextFrame>

#include <cmath>
#include <memory>

const QColor ListItem::kCaptionColor(57, 57, 74);

namespace {

const QString kBadgeName = QStringLiteral(":/images/v.svg");

// The caption's document, set up as a rich-text label sets up its own: the label's font, no undo,
// the markup, its alignment without wrapping, no margin, as wide as the label.
std::shared_ptr<QTextDocument> captionDocument(const QString &text, const QFont &font, int badgeSide, qreal width)
{
    // Kept for the program's life, never destroyed after the application's fonts are gone.
    static auto &documents = *new QHash<QString, std::shared_ptr<QTextDocument>>;
    const QString key = text + QLatin1Char('\n') + font.key() + QLatin1Char('\n') + QString::number(badgeSide)
                        + QLatin1Char('\n') + QString::number(width);
    if (auto found = documents.value(key))
        return found;
    auto doc = std::make_shared<QTextDocument>();
    doc->setUndoRedoEnabled(false);
    doc->setDefaultFont(font);
    doc->setHtml(QStringLiteral("%1<img src=\"%2\" width=\"%3\" height=\"%3\">")
                     .arg(text.toHtmlEscaped(), kBadgeName)
                     .arg(badgeSide));
    QTextOption option = doc->defaultTextOption();
    option.setAlignment(Qt::AlignCenter);
    option.setWrapMode(QTextOption::ManualWrap);
    doc->setDefaultTextOption(option);
    QTextFrameFormat frame = doc->rootFrame()->frameFormat();
    frame.setMargin(0);
    doc->rootFrame()->setFrameFormat(frame);
    doc->setTextWidth(width);
    documents.insert(key, doc);
    return doc;
}

} // namespace

int ListItem::badgeCaptionHeight(const QString &text, const QFont &font, int badgeSide)
{
    // Measured unbounded, as a label measures its size hint.
    return int(std::ceil(captionDocument(text, font, badgeSide, -1)->size().height()));
}

void ListItem::drawBadgeCaption(QPainter &painter, const QRect &box, const QString &text, const QFont &font,
                                const QColor &color, int badgeSide)
{
    const std::shared_ptr<QTextDocument> doc = captionDocument(text, font, badgeSide, box.width());
    QAbstractTextDocumentLayout *layout = doc->documentLayout();
    // Centred in the box's height, from the whole point above (as the label placed it), clipped to the
    // box, in the colour.
    const qreal height = layout->documentSize().height();
    const int lift = int(qMax((box.height() - height) / 2, qreal(0)));
    painter.save();
    painter.translate(box.x(), box.y() + lift);
    painter.setClipRect(QRect(0, 0, box.width(), box.height()), Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, color);
    layout->draw(&painter, context);
    painter.restore();
}

ListItem::ListItem(const QRect &frame, const QPixmap &image, const QPixmap &highlightImage, const QString &text,
                   QObject *parent)
    : QObject(parent)
    , m_frame(frame)
    , m_captionLine(std::make_unique<KeptTextLine>())
{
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
        // As high as a label of it with the badge measures itself.
        // Completed from the font of the view it is made in, as a child widget's was.
        auto *view = qobject_cast<QWidget *>(parent);
        m_captionFont = m_captionFont.resolve(view ? view->font() : QApplication::font());
        captionHeight = badgeCaptionHeight(text, m_captionFont, m_captionFont.pixelSize());
    } else {
        // As high as a label of it measures itself.
        captionHeight = MeasuredLabelText::size(m_captionFont, text).height();
    }

    const qreal d = Screen::scaledCapped(80);
    m_imageRect = QRectF(0, 0, d, d);
    m_textRect = QRectF(0, d + 10, d, 15);
    // The caption keeps its 15-point box centred on the design's, tall enough for the font here.
    const int textHeight = qMax(15, captionHeight);
    m_captionRect = QRectF(m_textRect.x(), m_textRect.center().y() - textHeight / 2.0, d, textHeight).toAlignedRect();
}

ListItem::ListItem(const QRect &frame, const QPixmap &image, const QString &text, QObject *parent)
    : ListItem(frame, image, QPixmap(), text, parent)
{
}

ListItem::~ListItem() = default;

int ListItem::captionShapings() const
{
    return m_captionLine->shapings();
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
    if (m_view)
        m_view->update(iconRect().translated(m_frame.topLeft()));
}

void ListItem::paint(QPainter &painter, qreal ratio) const
{
    painter.save();
    painter.translate(m_frame.topLeft());
    painter.setClipRect(QRect(QPoint(), m_frame.size()), Qt::IntersectClip);
    const QPixmap icon = shownIcon();
    const QRect iconBox = iconRect();
    if (!icon.isNull() && !iconBox.isEmpty()) {
        // Scaled smoothly to the icon's pixels.
        painter.drawPixmap(iconBox.topLeft(), ScaledPictures::scaled(icon, iconBox.size() * ratio, ratio));
    }
    if (m_hasBadge) {
        drawBadgeCaption(painter, m_captionRect, m_caption, m_captionFont, kCaptionColor, m_captionFont.pixelSize());
    } else if (!m_caption.isEmpty()) {
        painter.setFont(m_captionFont);
        painter.setPen(kCaptionColor);
        m_captionLine->draw(painter, m_captionRect, Qt::AlignCenter | Qt::TextForceLeftToRight, m_caption);
    }
    painter.restore();
}
