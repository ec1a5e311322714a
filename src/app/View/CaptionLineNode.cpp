/*
 * Centres one line of plain text in a fixed-height row, with the optional gap added to the row's
 * height and taken off again above the label.
 */
#include "CaptionLineNode.h"

#include "ui/Fonts.h"

#include <QLabel>

CaptionLineNode::CaptionLineNode(const QString &text, int topGap, QWidget *parent) : CellNode(parent), m_topGap(topGap)
{
    setPreferredHeight(kHeight + topGap);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("captionText"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 13));
    m_label->setStyleSheet(QStringLiteral("QLabel { color: rgb(181,181,181); background: transparent; }"));
    m_label->setText(text);
}

void CaptionLineNode::layout()
{
    // With a gap of 10 the row asks for 40 points and the label fills the lower 30.
    m_label->setGeometry(rect().adjusted(0, m_topGap, 0, 0));
}
