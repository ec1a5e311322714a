#include "EmploymentViewController.h"

#include "foundation/Strings.h"
#include "ui/BarButtonItem.h"
#include "ui/Images.h"
#include "ui/FadingNavigationController.h"
#include "ui/NavigationBar.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

EmploymentViewController::EmploymentViewController(QObject *parent) : BaseViewController(parent) {}

void EmploymentViewController::initUI()
{
    auto *close = new BarButtonItem(Strings::localized(QStringLiteral("action_close")));
    close->setObjectName(QStringLiteral("employmentCloseButton"));
    // Over the picture's blue top, through the clear bar.
    close->setTintColor(Qt::white);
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

void EmploymentViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // The bar's ground goes: only its close item shows, over the picture that runs under it. A fading
    // stack does so from this screen's state; a plain one is told here.
    if (auto *fading = qobject_cast<FadingNavigationController *>(navigationController())) {
        fading->setNeedsNavigationBarUpdate(false);
    } else if (NavigationController *nav = navigationController()) {
        nav->navigationBar()->setBackgroundAlpha(0.0);
        nav->setBarOverlaysContent(true);
    }
}

void EmploymentViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    // The screen in front now gets the bar it asks for (a plain stack's own bar back).
    if (auto *fading = qobject_cast<FadingNavigationController *>(navigationController())) {
        fading->setNeedsNavigationBarUpdate(false);
    } else if (NavigationController *nav = navigationController()) {
        nav->navigationBar()->setBackgroundAlpha(1.0);
        nav->setBarOverlaysContent(false);
    }
}

NavigationBarVisibility EmploymentViewController::preferredNavigationBarVisibility() const
{
    return NavigationBarVisibility::CustomHidden;
}

StatusBarStyle EmploymentViewController::preferredStatusBarStyle() const
{
    return StatusBarStyle::LightContent;
}
