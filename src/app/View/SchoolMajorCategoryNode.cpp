/*
 * Shows a row that works as one button: a label gives the text, paintEvent() draws the ground,
 * hairline and arrow, and a transparent button over the whole row turns clicks into toggled(). The
 * row keeps the open state it was built with, so showing the other state takes a new row.
 */
#include "SchoolMajorCategoryNode.h"

#include "ui/Animations.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/Screen.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

SchoolMajorCategoryNode::SchoolMajorCategoryNode(const QString &text, bool expanded, bool turn, QWidget *parent)
    : CellNode(parent), m_expanded(expanded), m_label(new QLabel(text, this)), m_button(new QPushButton(this))
{
    // In proportion to the screen: 62 at 375 wide, about 68.4 at 414.
    setPreferredHeight(62.0 * Screen::width() / 375.0);
    if (expanded && turn) {
        Animations::animateValue(this, 0, 90, 500, [this](qreal degrees) {
            m_arrowAngle = degrees;
            // While turning, the arrow's corners reach about 5.7 from its centre; 2.75 plus the
            // margin of 3 covers that.
            update(arrowRect().adjusted(-3, -3, 3, 3).toAlignedRect());
        });
    } else {
        m_arrowAngle = expanded ? 90 : 0;
    }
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

QRectF SchoolMajorCategoryNode::arrowRect() const
{
    // 5.5 by 10 at x 22, centred in the row's height.
    return QRectF(22, (height() - 10) / 2.0, 5.5, 10);
}

void SchoolMajorCategoryNode::layout()
{
    m_label->setGeometry(42, 0, width() - 42, height());
    m_button->setGeometry(rect());
    // Kept above the label, so that clicks on the text reach the button.
    m_button->raise();
}

void SchoolMajorCategoryNode::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.fillRect(QRectF(0, height() - 0.5, width(), 0.5), QColor(220, 220, 220));
    // The arrow turns about its centre.
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF arrow = arrowRect();
    p.translate(arrow.center());
    p.rotate(m_arrowAngle);
    // Centred on the moved origin; the empty source rectangle takes the whole picture.
    p.drawPixmap(QRectF(-arrow.width() / 2, -arrow.height() / 2, arrow.width(), arrow.height()), Images::named(arrowName()), QRectF());
}
