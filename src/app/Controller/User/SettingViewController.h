#pragma once

#include "Controller/BaseViewController.h"

#include <QStringList>

class UserRowsView;

// The settings screen: the version, the about-us and user-protocol pages and, while signed in,
// sign-out behind a confirmation.
class SettingViewController : public BaseViewController
{
    Q_OBJECT

public:
    explicit SettingViewController(QObject *parent = nullptr);
    ~SettingViewController() override;

    QStringList itemTitleArray;
    QString versionText;

    // The rows, painted in one view.
    UserRowsView *rowsView() const { return m_rowsView; }
    void openURLOnWebView(const QString &address);
    // The sign-out confirmation's answer: 1 is the exit button.
    void alertView(int buttonIndex);

    void configureData() override;
    void initUI() override;

    // The row at that place was pressed.
    void didSelectRow(int row);

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    UserRowsView *m_rowsView = nullptr;
};
