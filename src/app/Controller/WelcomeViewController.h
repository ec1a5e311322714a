#pragma once

#include "Controller/Form/NewForm/AINewFormViewControllerDelegate.h"
#include "Controller/Form/NewForm/FirstNewFormViewDelegate.h"
#include "ui/ViewController.h"

#include <QColor>
#include <QPixmap>

// The launch root: on the first run of a version it offers the smart form wizard and stores the version
// when the wizard is left; otherwise (and then) it builds the two-tab root and makes it the window's
// root.
class WelcomeViewController : public ViewController,
                              public FirstNewFormViewDelegate,
                              public AINewFormViewControllerDelegate
{
    Q_OBJECT

public:
    explicit WelcomeViewController(QObject *parent = nullptr);

    QString errorMessage() const;

    void initLogic();
    void initFirstNewFormView();
    void gotoNewForm() override;
    void openHome() override;
    void newFormLoseJumpBack(const QString &message) override;
    void openSplash();
    void showNewMainPage();
    static QPixmap createImageWithColor(const QColor &color);

protected:
    void viewDidLoad() override;

private:
    QString m_errorMessage;
};
