#pragma once

#include "Controller/BaseViewController.h"

// A screen not built yet: shows its title in the middle, so that a road through the app that leads
// to it ends somewhere a person can see and leave.
class StandInViewController : public BaseViewController
{
    Q_OBJECT

public:
    explicit StandInViewController(const QString &title, QObject *parent = nullptr);

    void initUI() override;
};
