#pragma once

#include "View/ExactImageView.h"
#include "ui/KeptTextLine.h"
#include "ui/PaintedItems.h"

#include <QColor>
#include <QFont>
#include <QPainter>

// A picture with a line of words centred over the whole view, painted by the view itself: a label laid
// over it cost its making, polish and paint at every open. A screen reader meets the words as the
// view's one text, across the view.
class CaptionedImageView : public ExactImageView, public PaintedItemSource
{
public:
    CaptionedImageView(const QPixmap &image, const QString &words, const QFont &font, const QColor &colour,
                       QWidget *parent = nullptr)
        : ExactImageView(image, parent)
        , m_words(words)
        , m_font(font)
        , m_colour(colour)
    {
    }

    QString words() const { return m_words; }

    int paintedItemCount() const override { return 1; }
    QRect paintedItemRect(int) const override { return rect(); }
    QString paintedItemName(int) const override { return m_words; }
    QAccessible::Role paintedItemRole(int) const override { return QAccessible::StaticText; }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ExactImageView::paintEvent(event);
        // Over the picture, as a plain label of the view's size drew them.
        QPainter painter(this);
        painter.setFont(m_font);
        painter.setPen(m_colour);
        m_line.draw(painter, QRectF(rect()), Qt::AlignCenter | Qt::TextForceLeftToRight, m_words);
    }

private:
    QString m_words;
    QFont m_font;
    QColor m_colour;
    KeptTextLine m_line;
};
