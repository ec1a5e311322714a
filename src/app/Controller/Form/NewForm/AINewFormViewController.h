#pragma once

#include "Controller/BaseViewController.h"

class QPushButton;
class AINewFormViewControllerDelegate;

// The smart form wizard's host screen, presented inside a plain navigation controller. Until the wizard
// itself is built it is a stand-in: it says what is coming, and its "done" button stands for leaving the
// form editor. It reports to its delegate first and then dismisses its navigation controller, unanimated.
class AINewFormViewController : public BaseViewController
{
    Q_OBJECT

public:
    explicit AINewFormViewController(QObject *parent = nullptr);

    AINewFormViewControllerDelegate *delegate() const;
    void setDelegate(AINewFormViewControllerDelegate *delegate);

    // The person left the form editor: openHome on a first run, else openDetailFormVC.
    void leaveFormEditor(const QString &formId = {}, const QString &remarks = {});
    // A load of the wizard failed; the second failure gives up with newFormLoseJumpBack.
    void loadFailed();

    QPushButton *doneButton() const;

protected:
    void initUI() override;

private:
    void close();
    AINewFormViewControllerDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    int m_failures = 0;
    QPushButton *m_done = nullptr;
};
