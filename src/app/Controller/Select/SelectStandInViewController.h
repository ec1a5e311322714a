#pragma once

#include "Controller/BaseViewController.h"

class QLabel;

// Tab 1 of the score root until the select screen is built: it keeps the guide flag the score home
// sets before switching here and shows the page that "Notification_Select_School" asks for, so that a
// person (and a test) sees where the score home's recommendation leads.
class SelectStandInViewController : public BaseViewController
{
    Q_OBJECT

public:
    static const QString kSelectSchool; // "Notification_Select_School"

    explicit SelectStandInViewController(QObject *parent = nullptr);

    bool shouldLoadGuide = false;
    // The page last asked for, -1 before any.
    int requestedPage() const { return m_requestedPage; }

    void initUI() override;
    QLabel *statusLabel() const { return m_status; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void showStatus();

    QLabel *m_status = nullptr;
    int m_requestedPage = -1;
};
