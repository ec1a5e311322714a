#include "TabHeaderNode.h"

#include "ui/Fonts.h"
#include "ui/Screen.h"

#include <QLabel>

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
    node->m_textLabel->setStyleSheet(QStringLiteral("QLabel { background: rgb(246,246,246); color: rgb(202,200,212);"
                                                    " border: 1px solid rgb(235,235,235); }"));
    node->m_textLabel->setText(text);
    node->resizeAndLayout(Screen::width(), int(kHeight));
    return node;
}

void TabHeaderNode::layout()
{
    m_textLabel->setGeometry(rect());
}
