#include "WellViewController.h"

#include "foundation/Strings.h"

#include "ui/Fonts.h"

#include <QLabel>
#include <QVBoxLayout>

WellViewController::WellViewController(QObject *parent)
    : BaseViewController(parent)
{
    setTitle(Strings::localized(QStringLiteral("tab_home")));
}

void WellViewController::initUI()
{
    auto *column = new QVBoxLayout(view());
    auto *label = new QLabel(title(), view());
    label->setObjectName(QStringLiteral("placeholderTitle"));
    label->setAlignment(Qt::AlignCenter);
    label->setFont(Fonts::systemFont(15));
    label->setStyleSheet(QStringLiteral("color: rgb(181, 181, 181);"));
    column->addWidget(label);
}
