#include "WebContentViewController.h"

#include "ui/Fonts.h"

#include <QLabel>
#include <QVBoxLayout>

WebContentViewController::WebContentViewController(QObject *parent)
    : BaseViewController(parent)
{
}

void WebContentViewController::initUI()
{
    auto *column = new QVBoxLayout(view());
    m_addressLabel = new QLabel(view());
    m_addressLabel->setObjectName(QStringLiteral("addressLabel"));
    m_addressLabel->setTextFormat(Qt::PlainText);
    m_addressLabel->setText(url);
    m_addressLabel->setWordWrap(true);
    m_addressLabel->setAlignment(Qt::AlignCenter);
    m_addressLabel->setFont(Fonts::systemFont(13));
    m_addressLabel->setStyleSheet(QStringLiteral("color: rgb(158, 158, 174);"));
    column->addWidget(m_addressLabel);
}
