#pragma once

#include "Controller/BaseViewController.h"

class QPushButton;

// The entry of the personality test: what the test is, an illustration and the start button. With a
// type already stored it shows that result at once; the result's retest comes back here.
class TestMainViewController : public BaseViewController
{
    Q_OBJECT

public:
    explicit TestMainViewController(QObject *parent = nullptr);

    QPushButton *startButton() const { return m_startButton; }

    void initUI() override;
    // The start button: opens the questions, unless their resource is broken; then says why.
    void pushToNextViewController();

protected:
    void viewDidLoad() override;

private:
    QPushButton *m_startButton = nullptr;
};
