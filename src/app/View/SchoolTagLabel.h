#pragma once

#include "ui/ChipLabel.h"

class QPainter;

// A small grey chip with one word (a school's tag), as wide as its text plus 20 points; placed on a
// half point (ExactPlacement) it paints there.
class SchoolTagLabel : public ChipLabel
{
    Q_OBJECT

public:
    // Keeps the frame's origin and height; the width follows the text.
    static SchoolTagLabel *initWithFrame(const QRect &frame, const QString &text, QWidget *parent = nullptr);

    void initUI(const QString &text);

    static QFont tagFont();
    static QColor fillColor();
    static QColor textColor();
    static constexpr qreal kCornerRadius = 4;
    // The width a chip of that text takes at that height.
    static int widthFor(const QString &text, int height);
    // The chip as the label paints it, for a view that paints its tags itself.
    static void paint(QPainter &painter, const QRect &rect, const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    explicit SchoolTagLabel(QWidget *parent);
};
