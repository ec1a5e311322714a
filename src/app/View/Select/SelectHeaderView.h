#pragma once

#include "View/BaseCustomView.h"

class QLabel;

// A grey section title bar of the select screen's filter panels: a blue marker and the title.
class SelectHeaderView : public BaseCustomView
{
    Q_OBJECT

public:
    explicit SelectHeaderView(QWidget *parent = nullptr);

    QString title;
    QLabel *titleLabel = nullptr;

    void loadSubviews() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};
