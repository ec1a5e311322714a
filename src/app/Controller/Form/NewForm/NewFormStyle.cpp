#include "NewFormStyle.h"

#include "ui/Fonts.h"
#include "ui/PlainLabel.h"
#include "ui/Screen.h"
#include "View/Form/PlacedLabel.h"

#include <QLabel>

namespace NewFormStyle {

int screenWidth()
{
    return Screen::width();
}

int screenHeight()
{
    return Screen::height();
}

QSize stepSize()
{
    return QSize(screenWidth(), qMax(0, screenHeight() - 64));
}

qreal w375(qreal n)
{
    return n * screenWidth() / 375.0;
}

QLabel *label(const QString &text, qreal fontSize, const QColor &color, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(Fonts::systemFont(fontSize));
    // Drawn in its own text colour inside a button too: a label takes its parent's background role,
    // and inside a button that would draw it in the button's text colour.
    l->setForegroundRole(QPalette::WindowText);
    PlainLabel::setColor(l, color);
    setLabelText(l, text);
    return l;
}

void setLabelText(QLabel *label, const QString &text)
{
    label->setText(text);
    label->resize(label->sizeHint());
}

void centreX(QWidget *view, int parentWidth)
{
    view->move((parentWidth - view->width()) / 2, view->y());
}

PlacedLabel *placedLabel(const QString &text, qreal fontSize, const QColor &color, QWidget *parent)
{
    auto *l = new PlacedLabel(parent);
    l->setFont(Fonts::systemFont(fontSize));
    l->setTextColor(color);
    l->setPlainText(text);
    return l;
}

void placeCentred(PlacedLabel *label, qreal top, int parentWidth)
{
    const QSize size = label->sizeHint();
    label->setFrame(QRectF((parentWidth - size.width()) / 2.0, top, size.width(), size.height()));
}

} // namespace NewFormStyle
