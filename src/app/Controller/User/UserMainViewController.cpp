#include "UserMainViewController.h"

#include "foundation/Strings.h"

#include "ui/Fonts.h"

#include <QLabel>
#include <QVBoxLayout>

UserMainViewController::UserMainViewController(QObject *parent)
    : BaseViewController(parent)
{
    setTitle(Strings::localized(QStringLiteral("tab_me")));
}

void UserMainViewController::initUI()
{
    auto *column = new QVBoxLayout(view());
    auto *label = new QLabel(title(), view());
    label->setObjectName(QStringLiteral("placeholderTitle"));
    label->setAlignment(Qt::AlignCenter);
    label->setFont(Fonts::systemFont(15));
    label->setStyleSheet(QStringLiteral("color: rgb(181, 181, 181);"));
    column->addWidget(label);
}
