#pragma once

#include "ui/AttributedString.h"
#include "ui/PaintedItems.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QWidget>

// The white card of a recommended row, painted with its hairline border (a style sheet's thinnest
// border is a whole point wide at every pixel ratio) and the hairline that parts its match line from
// the rest, and the row's texts and pictures painted on it: a label or an image view for each part
// cost a widget made, polished and painted apart for every card. Each part is drawn as the widget it
// stands for drew it, clipped to the whole points that widget covered. Screen readers read each text
// as static text, in the order the parts were added.
class RecommendCardView : public QWidget, public PaintedItemSource
{
    Q_OBJECT

public:
    static const QColor kBorderColor;    // RGB(238, 238, 238)
    static const QColor kSeparatorColor; // RGB(220, 220, 220)

    explicit RecommendCardView(QWidget *parent = nullptr);

    // From x to x + width at y, half a point high.
    void setSeparator(qreal x, qreal y, qreal width);
    QRectF separatorRect() const { return m_separator; }

    // A line in its runs at a box (points may fall between pixels), on one line, left-aligned and
    // centred in the box's height. A screen reader reads `spoken` when given, else the runs' text.
    // `smooth`: drawn antialiased, as a placed label draws its words.
    void addRuns(const QString &name, const AttributedString &runs, const QRectF &box, const QString &spoken = {},
                 bool smooth = false);
    // Plain text in one font and colour, drawn as a plain-text label of that box draws it (flags: its
    // alignment and wrapping). The text is never read as markup.
    void addPlainText(const QString &name, const QString &text, const QFont &font, const QColor &color,
                      const QRect &box, int flags);
    // A picture drawn smoothed into a box, as an image view placed there draws it.
    void addPicture(const QString &name, const QPixmap &picture, const QRectF &box);
    // A picture as a label of that box shows it: at its own size, left-aligned and centred in the
    // box's height.
    void addLabelPicture(const QString &name, const QPixmap &picture, const QRect &box);
    // Plain text centred on a rounded fill, as a chip label of that frame draws it: the frame may lie
    // on a half point, and the chip is drawn at its whole points moved by whole device pixels, as
    // such a label placed there is. Read as static text.
    void addChip(const QString &name, const QString &text, const QFont &font, const QColor &color, const QColor &fill,
                 qreal radius, const QRectF &box);

    bool hasPart(const QString &name) const { return find(name) != nullptr; }
    // Where a part lies, in the card's points (null for no such part).
    QRectF partRect(const QString &name) const;
    // The part's text as drawn (runs, or the plain text in its font and colour); empty for a picture.
    AttributedString partText(const QString &name) const;
    QPixmap partPicture(const QString &name) const;
    // What a screen reader reads for the part.
    QString partSpoken(const QString &name) const;

    int paintedItemCount() const override;
    QRect paintedItemRect(int index) const override;
    QString paintedItemName(int index) const override;
    QAccessible::Role paintedItemRole(int index) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    enum class Kind { Runs, Plain, Picture, LabelPicture, Chip };
    struct Part
    {
        Kind kind = Kind::Runs;
        QString name;
        QRectF box;
        AttributedString runs;
        QString plain;
        QFont font;
        QColor color;
        QColor fill;
        qreal radius = 0;
        int flags = 0;
        bool smooth = false;
        QPixmap picture;
        QString spoken;
    };

    static Part plainPart(const QString &name, const QString &text, const QFont &font, const QColor &color,
                          const QRectF &box, int flags);
    const Part *find(const QString &name) const;
    const Part *textAt(int index) const;
    static bool isText(const Part &part);
    void added();

    QRectF m_separator;
    QList<Part> m_parts;
};
