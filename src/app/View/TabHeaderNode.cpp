/*
 * Builds and paints a caption row: the node fills the grey background and border itself, and a
 * child label stretched over the whole row draws the text on top.
 */
#include "TabHeaderNode.h"

#include "ui/Fonts.h"
#include "ui/PlainLabel.h"
#include "ui/Screen.h"

#include <QLabel>
#include <QPainter>

TabHeaderNode::TabHeaderNode(QWidget *parent) : CellNode(parent)
{
    setPreferredHeight(kHeight);
}

TabHeaderNode *TabHeaderNode::initWithParam(const QString &text, QWidget *parent)
{
    auto *node = new TabHeaderNode(parent);
    node->m_textLabel = new QLabel(node);
    node->m_textLabel->setObjectName(QStringLiteral("headerText"));
    node->m_textLabel->setTextFormat(Qt::PlainText);
    node->m_textLabel->setAlignment(Qt::AlignCenter);
    node->m_textLabel->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 13));
    // The strip's grey and its hairline border are painted by the node, under the text.
    PlainLabel::setColor(node->m_textLabel, QColor(202, 200, 212));
    node->m_textLabel->setText(text);
    // Comes after the label is made, because layout() uses m_textLabel without a null check.
    node->resizeAndLayout(Screen::width(), int(kHeight));
    return node;
}

void TabHeaderNode::layout()
{
    m_textLabel->setGeometry(rect());
}

void TabHeaderNode::paintEvent(QPaintEvent *event)
{
    CellNode::paintEvent(event);
    QPainter p(this);
    p.fillRect(rect(), QColor(246, 246, 246));
    // A hairline border inside the edges, filled as its four sides.
    const QColor border(235, 235, 235);
    // The side strips start and end half a point inside the top and bottom ones: at a height of 30
    // they run from 0.5 to 29.5, so no corner is filled twice.
    const qreal w = width(), h = height(), line = 0.5;
    p.fillRect(QRectF(0, 0, w, line), border);
    p.fillRect(QRectF(0, h - line, w, line), border);
    p.fillRect(QRectF(0, line, line, h - 2 * line), border);
    p.fillRect(QRectF(w - line, line, line, h - 2 * line), border);
}
