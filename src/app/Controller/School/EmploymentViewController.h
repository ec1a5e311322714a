#pragma once

#include "Controller/BaseViewController.h"

// A page that says employment figures are coming: one picture and a close item.
class EmploymentViewController : public BaseViewController
{
    Q_OBJECT

public:
    explicit EmploymentViewController(QObject *parent = nullptr);

    void initUI() override;
};
