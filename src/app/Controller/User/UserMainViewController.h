#pragma once

#include "Controller/BaseViewController.h"

// The root screen of the "me" tab. Until its own screen is built it shows its title and an empty body.
class UserMainViewController : public BaseViewController
{
    Q_OBJECT

public:
    explicit UserMainViewController(QObject *parent = nullptr);

protected:
    void initUI() override;
};
