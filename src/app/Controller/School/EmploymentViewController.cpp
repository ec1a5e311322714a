#include "EmploymentViewController.h"

#include "foundation/Strings.h"
#include "ui/BarButtonItem.h"
#include "ui/Images.h"
#include "ui/NavigationItem.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

EmploymentViewController::EmploymentViewController(QObject *parent) : BaseViewController(parent) {}

void EmploymentViewController::initUI()
{
    auto *close = new BarButtonItem(Strings::localized(QStringLiteral("action_close")));
    close->setObjectName(QStringLiteral("employmentCloseButton"));
    connect(close, &QPushButton::clicked, this, &BaseViewController::gotoBack);
    navigationItem()->setRightBarButtonItem(close);

    auto *column = new QVBoxLayout(view());
    column->setContentsMargins(0, 0, 0, 0);
    auto *image = new QLabel(view());
    image->setObjectName(QStringLiteral("comingSoonImage"));
    image->setScaledContents(true);
    image->setPixmap(Images::named(QStringLiteral("coming-soon")));
    column->addWidget(image);
}
