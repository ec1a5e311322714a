#include "SchoolMajorCategoryNode.h"

#include "ui/Fonts.h"
#include "ui/ImageView.h"
#include "ui/Images.h"
#include "ui/Screen.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

SchoolMajorCategoryNode::SchoolMajorCategoryNode(const QString &text, bool expanded, QWidget *parent)
    : CellNode(parent), m_expanded(expanded), m_arrow(new ImageView(Images::named(QStringLiteral("right_grey")), this)),
      m_label(new QLabel(text, this)), m_button(new QPushButton(this))
{
    setPreferredHeight(62.0 * Screen::width() / 375.0);
    m_arrow->setRotation(expanded ? 90 : 0);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 16));
    m_label->setStyleSheet(QStringLiteral("color: rgb(57,57,74); background: transparent;"));
    m_button->setFlat(true);
    m_button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
    m_button->setAccessibleName(text);
    m_button->setCheckable(true);
    m_button->setChecked(expanded);
    connect(m_button, &QPushButton::clicked, this, &SchoolMajorCategoryNode::toggled);
}

void SchoolMajorCategoryNode::layout()
{
    m_arrow->setGeometry(22, (height() - 10) / 2, 6, 10);
    m_label->setGeometry(42, 0, width() - 42, height());
    m_button->setGeometry(rect());
    m_button->raise();
}

void SchoolMajorCategoryNode::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.fillRect(QRectF(0, height() - 0.5, width(), 0.5), QColor(220, 220, 220));
}
