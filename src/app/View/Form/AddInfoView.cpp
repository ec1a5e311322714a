#include "AddInfoView.h"

#include "ui/Fonts.h"
#include "ui/Images.h"

#include <QLabel>

AddInfoView::AddInfoView(const QRect &frame, QWidget *parent)
    : BaseCustomView(frame, parent)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void AddInfoView::loadSubviews()
{
    const int h = parentWidget() ? parentWidget()->height() : height();
    const int top = int((h - startY - 41) / 2);
    m_icon = new QLabel(this);
    m_icon->setPixmap(Images::named(QStringLiteral("volunteer_add_gray")));
    m_icon->setGeometry((width() - 24) / 2, top, 24, 24);
    m_icon->setAlignment(Qt::AlignCenter);
    m_title = new QLabel(title, this);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 12));
    m_title->setStyleSheet(QStringLiteral("color: rgb(158,158,174);"));
    m_title->setGeometry((width() - 100) / 2, top + 24 + 4, 100, 14);
    setAccessibleName(title);
}
