#pragma once

#include "Controller/BaseViewController.h"

class QCheckBox;
class PlacedLabel;

// The developer's server switch: moves the API base between the web host's and the test server's.
// Switching signs the person out first, so no token of one server reaches the other. No screen of
// the program opens it.
class DevConfigViewController : public BaseViewController
{
    Q_OBJECT

public:
    explicit DevConfigViewController(QObject *parent = nullptr);

    QCheckBox *serverSwitch() const { return m_switch; }
    PlacedLabel *switchLabel() const { return m_label; }

    void initUI() override;
    void gotoDevConfig();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutViews();

    PlacedLabel *m_label = nullptr;
    QCheckBox *m_switch = nullptr;
};
