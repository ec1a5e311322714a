/*
 * Colours views through their palette with auto-fill on, since a plain child widget otherwise
 * leaves its Window colour unpainted.
 */
#include "ViewBackground.h"

#include <QAbstractScrollArea>
#include <QPalette>
#include <QWidget>

void ViewBackground::fill(QWidget *view, const QColor &color)
{
    QPalette pal = view->palette();
    pal.setColor(QPalette::Window, color);
    view->setPalette(pal);
    view->setAutoFillBackground(true);
}

void ViewBackground::fillList(QAbstractScrollArea *list, const QColor &color)
{
    QWidget *viewport = list->viewport();
    QPalette pal = viewport->palette();
    pal.setColor(QPalette::Window, color);
    // A scroll area's viewport fills itself with Base by default, so Window alone would not show.
    pal.setColor(QPalette::Base, color);
    viewport->setPalette(pal);
    viewport->setAutoFillBackground(true);
}

QWidget *ViewBackground::filledView(QWidget *parent, const QColor &color)
{
    auto *view = new QWidget(parent);
    fill(view, color);
    return view;
}
