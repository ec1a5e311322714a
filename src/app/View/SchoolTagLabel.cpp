#include "SchoolTagLabel.h"

#include "MeasuredLabelText.h"
#include "TextLines.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"

#include <QPainter>

#include <cmath>

SchoolTagLabel::SchoolTagLabel(QWidget *parent) : ChipLabel(parent) {}

SchoolTagLabel *SchoolTagLabel::initWithFrame(const QRect &frame, const QString &text, QWidget *parent)
{
    auto *label = new SchoolTagLabel(parent);
    label->setGeometry(frame);
    label->initUI(text);
    return label;
}

QFont SchoolTagLabel::tagFont()
{
    return Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 12);
}

QColor SchoolTagLabel::fillColor()
{
    return QColor(246, 246, 246);
}

QColor SchoolTagLabel::textColor()
{
    return QColor(102, 102, 118);
}

int SchoolTagLabel::widthFor(const QString &text, int height)
{
    // Tags come from a handful of texts ("985", "211", the school types): each is measured once for
    // the program. A line's width does not change with the room under it.
    Q_UNUSED(height);
    return int(std::ceil(MeasuredLabelText::textRectWidth(tagFont(), text, 320))) + 20;
}

void SchoolTagLabel::initUI(const QString &text)
{
    setFont(tagFont());
    setChip(fillColor(), QColor(), kCornerRadius);
    setTextColor(textColor());
    setText(text);
    resize(widthFor(text, height()), height());
}

void SchoolTagLabel::paint(QPainter &painter, const QRect &rect, const QString &text)
{
    painter.save();
    ChipLabel::paintChip(painter, rect, fillColor(), QColor(), kCornerRadius);
    painter.setPen(textColor());
    painter.setFont(tagFont());
    // Centred as the label centres its plain text; a tag's few texts are laid out once for the
    // program, not at every paint of every header.
    TextLines().draw(&painter, rect, Qt::AlignCenter | Qt::TextForceLeftToRight, text);
    painter.restore();
}

void SchoolTagLabel::paintEvent(QPaintEvent *event)
{
    const QRectF drawn = ExactPlacement::drawnRect(this);
    if (drawn == QRectF(rect())) {
        ChipLabel::paintEvent(event);
        return;
    }
    // Placed on a half point (ExactPlacement): the chip as it is drawn, moved to that place.
    QPainter p(this);
    p.translate(drawn.topLeft());
    paint(p, QRect(QPoint(), drawn.size().toSize()), text());
}
