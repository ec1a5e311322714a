#include "ScorePageContent.h"

#include "View/MeasuredLabelText.h"
#include "View/RoundedHairline.h"

#include <QPainter>

namespace {
constexpr qreal kFieldEdgePen = 0.5;
constexpr qreal kFieldEdgeRadius = 3;
// As a plain label lays out its text: from the left, centred in its height, tabs expanded.
constexpr int kPlainLabelFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs;
enum PaintedText { HintText, WordsText, PaintedTextCount };
} // namespace

ScorePageContent::ScorePageContent(QWidget *parent) : QWidget(parent) {}

void ScorePageContent::setFieldEdge(const QRect &rect, const QColor &color)
{
    m_fieldEdge = rect;
    m_edgeColor = color;
    update();
}

void ScorePageContent::setHint(const QString &text, const QFont &font, const QColor &color)
{
    m_hint = text;
    // As a label of it would: what the font leaves open comes from the page's.
    m_hintFont = font.resolve(this->font());
    m_hintColor = color;
    paintedItemsChanged(this);
    update(m_hintRect);
}

int ScorePageContent::hintHeightForWidth(int width) const
{
    // Measured from the lines the paint draws: the hint is laid out once, not for its height and again
    // for its drawing.
    return m_hintLines.heightForWidth(m_hintFont, width, kPlainLabelFlags | Qt::TextWordWrap, layoutDirection(), m_hint);
}

void ScorePageContent::setHintRect(const QRect &rect)
{
    update(m_hintRect);
    m_hintRect = rect;
    update(m_hintRect);
}

void ScorePageContent::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update(pictureFrame().toAlignedRect());
}

void ScorePageContent::setPictureOrigin(const QPointF &origin)
{
    update(pictureFrame().toAlignedRect());
    m_pictureOrigin = origin;
    update(pictureFrame().toAlignedRect());
}

void ScorePageContent::setWords(const QString &text, const QFont &font, const QColor &color)
{
    m_wordsFont = font.resolve(this->font());
    m_words = AttributedString(text, m_wordsFont, color);
    paintedItemsChanged(this);
    update(m_wordsFrame.toAlignedRect());
}

QSizeF ScorePageContent::wordsSize() const
{
    if (!m_words)
        return {};
    // The size hint a label of the words gives, measured once for the program.
    return QSizeF(MeasuredLabelText::size(m_wordsFont, m_words->string(), Qt::TextExpandTabs));
}

void ScorePageContent::setWordsFrame(const QRectF &frame)
{
    update(m_wordsFrame.toAlignedRect());
    m_wordsFrame = frame;
    update(m_wordsFrame.toAlignedRect());
}

int ScorePageContent::paintedItemCount() const
{
    return PaintedTextCount;
}

QRect ScorePageContent::paintedItemRect(int index) const
{
    // Whole points around where each is drawn, as a label placed there covers.
    switch (index) {
    case HintText:
        return m_hintRect;
    case WordsText:
        return m_wordsFrame.toAlignedRect();
    default:
        return {};
    }
}

QString ScorePageContent::paintedItemName(int index) const
{
    switch (index) {
    case HintText:
        return m_hint;
    case WordsText:
        return words();
    default:
        return {};
    }
}

QAccessible::Role ScorePageContent::paintedItemRole(int) const
{
    return QAccessible::StaticText;
}

int ScorePageContent::paintedItemWidgetsBefore(int index) const
{
    // Read in the order they are seen: after the controls that lie wholly above the text.
    const int top = paintedItemRect(index).top();
    int before = 0;
    for (const QObject *child : children()) {
        const auto *widget = qobject_cast<const QWidget *>(child);
        if (!widget || widget->isWindow())
            continue;
        if (widget->geometry().bottom() >= top)
            break;
        ++before;
    }
    return before;
}

void ScorePageContent::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!m_fieldEdge.isEmpty())
        RoundedHairline::paint(p, QRectF(m_fieldEdge), m_edgeColor, kFieldEdgePen, kFieldEdgeRadius,
                               autoFillBackground() ? palette().color(backgroundRole()) : QColor());
    if (!m_hint.isEmpty() && !m_hintRect.isEmpty()) {
        p.setFont(m_hintFont);
        p.setPen(m_hintColor);
        m_hintLines.draw(&p, QRectF(m_hintRect), kPlainLabelFlags | Qt::TextWordWrap, m_hint);
    }
    if (!m_picture.isNull())
        p.drawPixmap(pictureFrame(), m_picture, QRectF(m_picture.rect()));
    if (m_words && !m_wordsFrame.isEmpty()) {
        p.setRenderHint(QPainter::Antialiasing);
        m_words->draw(&p, m_wordsFrame, Qt::AlignLeft | Qt::AlignVCenter, 1);
    }
}
