#pragma once

#include "Controller/BaseViewController.h"

// The page of one major at one school. For now it names the school and the major it was opened for.
class SchMajViewController : public BaseViewController
{
    Q_OBJECT

public:
    explicit SchMajViewController(QObject *parent = nullptr);

    QString schId;
    QString majorId;
    QString majorName;

protected:
    void initUI() override;
};
