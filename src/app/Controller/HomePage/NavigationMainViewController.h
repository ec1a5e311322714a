#pragma once

#include "Controller/BaseViewController.h"

// A base screen with nothing of its own.
class NavigationMainViewController : public BaseViewController
{
    Q_OBJECT

public:
    explicit NavigationMainViewController(QObject *parent = nullptr)
        : BaseViewController(parent)
    {
    }
};
