#pragma once

#include "View/TextLines.h"
#include "ui/AttributedString.h"
#include "ui/PaintedItems.h"

#include <QPixmap>
#include <QRect>
#include <QRectF>
#include <QWidget>

#include <optional>

// The page under score entry's controls. It paints the parts that only show something (the score
// field's edge, the hint under the field, the province picture and the words beside it) in its own
// paint: a widget for each cost its making, its polish and its show at every open. Screen readers
// read the hint and the words as texts where they are seen, between the controls around them.
class ScorePageContent : public QWidget, public PaintedItemSource
{
    Q_OBJECT

public:
    explicit ScorePageContent(QWidget *parent = nullptr);

    // The field's edge: a half-point line in that colour, corners of 3, inside the rectangle.
    void setFieldEdge(const QRect &rect, const QColor &color);
    QRect fieldEdge() const { return m_fieldEdge; }

    // The hint wraps within its width in that font and colour, as a word-wrapping label draws it.
    void setHint(const QString &text, const QFont &font, const QColor &color);
    QString hint() const { return m_hint; }
    // What the hint needs at that width, as a word-wrapping label of it measures.
    int hintHeightForWidth(int width) const;
    void setHintRect(const QRect &rect);
    QRect hintRect() const { return m_hintRect; }

    // The picture at its own size from its origin.
    void setPicture(const QPixmap &picture);
    QSizeF pictureSize() const { return m_picture.deviceIndependentSize(); }
    void setPictureOrigin(const QPointF &origin);
    QRectF pictureFrame() const { return QRectF(m_pictureOrigin, pictureSize()); }

    // The words beside the picture: one line in that font and colour, in a box of the size a label
    // of them takes.
    void setWords(const QString &text, const QFont &font, const QColor &color);
    QString words() const { return m_words ? m_words->string() : QString(); }
    QSizeF wordsSize() const;
    void setWordsFrame(const QRectF &frame);
    QRectF wordsFrame() const { return m_wordsFrame; }

    int paintedItemCount() const override;
    QRect paintedItemRect(int index) const override;
    QString paintedItemName(int index) const override;
    QAccessible::Role paintedItemRole(int index) const override;
    int paintedItemWidgetsBefore(int index) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect m_fieldEdge;
    QColor m_edgeColor;
    QString m_hint;
    QFont m_hintFont;
    QColor m_hintColor;
    QRect m_hintRect;
    mutable TextLines m_hintLines; // measuring the hint keeps its lines for the paint
    QPixmap m_picture;
    QPointF m_pictureOrigin;
    std::optional<AttributedString> m_words;
    QFont m_wordsFont;
    QRectF m_wordsFrame;
};
