#pragma once

#include "Controller/BaseViewController.h"

// The root screen of the home tab. Until its own screen is built it shows its title and an empty body.
class WellViewController : public BaseViewController
{
    Q_OBJECT

public:
    explicit WellViewController(QObject *parent = nullptr);

protected:
    void initUI() override;
};
