#pragma once

#include "BaseCustomView.h"

#include <QStringList>

// The grey column titles above value rows, placed by the same column geometry.
class SubTitleBarView : public BaseCustomView
{
    Q_OBJECT

public:
    explicit SubTitleBarView(QWidget *parent = nullptr);

    QStringList titleArr;
    bool isShouldNotShowArrow = false;

    // Builds the title labels from the fields (again on every call).
    void loadSubviews() override;
};
