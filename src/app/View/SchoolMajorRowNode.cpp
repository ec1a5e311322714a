/*
 * Fills a row with one DropdownCellView, which layout() stretches to the row's rect, and turns
 * confirming keys into activated().
 */
#include "SchoolMajorRowNode.h"

#include "DropdownCellView.h"
#include "ui/Screen.h"

#include <QKeyEvent>

SchoolMajorRowNode::SchoolMajorRowNode(const QString &title, const QString &subTitle, const QString &tagText, QWidget *parent)
    : CellNode(parent)
{
    // The height scales with the screen's width: 76 at 375 points, 84 (83.9 rounded) at 414.
    const int h = qRound(76.0 * Screen::width() / 375.0);
    setPreferredHeight(h);
    m_cellView = new DropdownCellView(QRect(0, 0, Screen::width(), h), this);
    m_cellView->startX = 42;
    m_cellView->title = title;
    m_cellView->subTitle = subTitle;
    m_cellView->tagText = tagText;
    m_cellView->loadSubviews();
    setAccessibleName(title + QLatin1Char(' ') + subTitle + QLatin1Char(' ') + tagText);
    setSelectable(true);
}

void SchoolMajorRowNode::keyPressEvent(QKeyEvent *event)
{
    // These keys stop here; others go on to CellNode's own handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        emit activated();
        return;
    }
    CellNode::keyPressEvent(event);
}

void SchoolMajorRowNode::layout()
{
    m_cellView->setGeometry(rect());
}
