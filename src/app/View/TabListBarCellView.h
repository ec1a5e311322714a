#pragma once

#include "BaseCustomView.h"

#include <QVariantMap>

// A 60-point bar row: a name, a horizontal ratio bar and its percentage.
class TabListBarCellView : public BaseCustomView
{
    Q_OBJECT

public:
    explicit TabListBarCellView(QWidget *parent = nullptr);

    // "text": the row's name; "value": a ratio 0 to 1 (number or numeric text; missing: 0).
    QVariantMap paramDict;

    // Builds the name, bar and percentage from paramDict (again on every call).
    void loadSubviews() override;
};
