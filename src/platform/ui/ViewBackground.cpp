#include "ViewBackground.h"

#include <QPalette>
#include <QWidget>

void ViewBackground::fill(QWidget *view, const QColor &color)
{
    QPalette pal = view->palette();
    pal.setColor(QPalette::Window, color);
    pal.setColor(view->backgroundRole(), color);
    view->setPalette(pal);
    view->setAutoFillBackground(true);
}

QWidget *ViewBackground::filledView(QWidget *parent, const QColor &color)
{
    auto *view = new QWidget(parent);
    fill(view, color);
    return view;
}
