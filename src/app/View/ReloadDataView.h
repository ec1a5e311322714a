#pragma once

#include "BaseCustomView.h"

class QLabel;
class QPushButton;
class ReloadDataViewDelegate;

// Covers a screen whose data did not load: the wifi image, the reason (two lines at most) and a
// "reload" button that asks the delegate to load again.
class ReloadDataView : public BaseCustomView
{
    Q_OBJECT

public:
    explicit ReloadDataView(QWidget *parent = nullptr);

    QString alertText() const;
    void setAlertText(const QString &text);
    ReloadDataViewDelegate *delegate() const;
    void setDelegate(ReloadDataViewDelegate *delegate);

    void loadSubviews() override;
    void gotoReloadData();

    QWidget *messageLabel() const;
    QLabel *imageView() const;
    QPushButton *reloadButton() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();

    QString m_alertText;
    ReloadDataViewDelegate *m_delegate = nullptr;
    QWidget *m_label = nullptr;
    QLabel *m_image = nullptr;
    QPushButton *m_button = nullptr;
};
