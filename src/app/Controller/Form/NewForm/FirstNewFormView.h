#pragma once

#include "View/BaseCustomView.h"

#include <QPointer>

class QPushButton;
class FirstNewFormViewDelegate;

// The smart form wizard's intro panel, shown on the first run of a version. Its start button asks the
// delegate to open the wizard and does nothing else. (The full panel comes with the wizard.)
class FirstNewFormView : public BaseCustomView
{
    Q_OBJECT

public:
    explicit FirstNewFormView(const QRect &frame, QWidget *parent = nullptr);

    FirstNewFormViewDelegate *delegate() const;
    void setDelegate(FirstNewFormViewDelegate *delegate);

    void loadSubviews() override;
    QPushButton *startButton() const;

private:
    FirstNewFormViewDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    QPushButton *m_start = nullptr;
};
