#pragma once

#include "Controller/BaseViewController.h"

class QLabel;

// The in-app web page. Until the web view with its command bridge is built, it names the page it
// was asked to open (as plain text) under the title.
class WebContentViewController : public BaseViewController
{
    Q_OBJECT

public:
    explicit WebContentViewController(QObject *parent = nullptr);

    QString url;

    QLabel *addressLabel() const { return m_addressLabel; }
    void initUI() override;

private:
    QLabel *m_addressLabel = nullptr;
};
