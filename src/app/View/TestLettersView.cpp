#include "TestLettersView.h"

#include "TextLines.h"

#include "ui/ChipLabel.h"
#include "ui/Fonts.h"

#include <QPainter>

namespace {

QFont letterFont()
{
    return Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 15);
}

// A text centred in its box and kept inside it, drawn from the box's whole-point corner moved to
// where the box lies: the box may start on a half point.
void drawCentred(QPainter &p, const QRectF &box, const QString &text, const QColor &colour)
{
    p.save();
    p.translate(box.topLeft());
    const QRect inside(QPoint(0, 0), box.size().toSize());
    p.setClipRect(inside, Qt::IntersectClip);
    p.setPen(colour);
    // From lines kept laid out: the letters are painted in every frame of the result's open.
    static TextLines lines;
    lines.draw(&p, inside, int(Qt::AlignCenter) | Qt::TextForceLeftToRight, text);
    p.restore();
}

} // namespace

TestLettersView::TestLettersView(const QList<Letter> &letters, qreal firstLeft, qreal nameTop, QWidget *parent)
    : QWidget(parent)
    , m_letters(letters)
    , m_firstLeft(firstLeft)
    , m_nameTop(nameTop)
{
    setObjectName(QStringLiteral("testLetters"));
    setFont(letterFont());
}

QRectF TestLettersView::circleRect(int index) const
{
    return QRectF(m_firstLeft + kStep * index, 0, kCircle, kCircle);
}

QRectF TestLettersView::nameRect(int index) const
{
    return QRectF(m_firstLeft + kStep * index - (kNameWidth - kCircle) / 2, m_nameTop, kNameWidth, kNameHeight);
}

int TestLettersView::paintedItemCount() const
{
    return int(m_letters.size()) * 2;
}

QRect TestLettersView::paintedItemRect(int index) const
{
    const int letter = index / 2;
    return (index % 2 == 0 ? circleRect(letter) : nameRect(letter)).toAlignedRect();
}

QString TestLettersView::paintedItemName(int index) const
{
    const Letter &letter = m_letters.at(index / 2);
    return index % 2 == 0 ? letter.letter : letter.name;
}

QAccessible::Role TestLettersView::paintedItemRole(int) const
{
    return QAccessible::StaticText;
}

void TestLettersView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(letterFont());
    for (int i = 0; i < m_letters.size(); ++i) {
        const Letter &letter = m_letters.at(i);
        const QRectF circle = circleRect(i);
        p.save();
        p.translate(circle.topLeft());
        ChipLabel::paintChip(p, QRect(QPoint(0, 0), circle.size().toSize()), letter.colour, QColor(), kCircle / 2);
        p.restore();
        drawCentred(p, circle, letter.letter, Qt::white);
        drawCentred(p, nameRect(i), letter.name, letter.colour);
    }
}
