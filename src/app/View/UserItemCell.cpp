#include "UserItemCell.h"

#include "ui/Fonts.h"
#include "ui/Images.h"

#include <QLabel>

UserItemCell::UserItemCell(const QString &title, const QString &iconName, QWidget *parent)
    : TableViewCell(QString(), parent)
{
    textLabel()->setText(title);
    textLabel()->setFont(Fonts::systemFont(15));
    textLabel()->setStyleSheet(QStringLiteral("color: rgb(51, 51, 51);"));
    if (!iconName.isEmpty()) {
        m_iconView = new QLabel(this);
        m_iconView->setPixmap(Images::named(iconName));
        m_iconView->setAlignment(Qt::AlignCenter);
        m_iconView->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    setAccessibleName(title);
}

void UserItemCell::setDetailText(const QString &text)
{
    if (!m_detailLabel) {
        m_detailLabel = new QLabel(this);
        m_detailLabel->setTextFormat(Qt::PlainText);
        m_detailLabel->setFont(Fonts::systemFont(11));
        m_detailLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_detailLabel->setStyleSheet(QStringLiteral("color: rgb(142, 142, 147);"));
        m_detailLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_detailLabel->setText(text);
    setAccessibleName(textLabel()->text() + QLatin1Char(' ') + text);
    m_detailLabel->setGeometry(0, 0, qMax(0, width() - 20), height());
}

void UserItemCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    int textLeft = 15;
    if (m_iconView) {
        m_iconView->setGeometry(15, (height() - 24) / 2, 24, 24);
        textLeft = 15 + 24 + 12;
    }
    textLabel()->setGeometry(textLeft, 0, qMax(0, width() - textLeft - 30), height());
    if (m_detailLabel)
        m_detailLabel->setGeometry(0, 0, qMax(0, width() - 20), height());
}
