#pragma once

#include "View/BaseCustomView.h"

#include <QVariantMap>

class ApplyColumnView;
class CircleView;
class PlacedLabel;

// Last year's exam statistics of the province: applicants and admitted students as bars (a full bar
// stands for a million), the undergraduate and outside-province admission shares as rings. Built
// once from the dictionary of that moment.
class LastYearGaokaoView : public BaseCustomView
{
    Q_OBJECT

public:
    static constexpr qreal kApplyTop = 32.5; // the applicants' row

    explicit LastYearGaokaoView(const QRect &frame, QWidget *parent = nullptr);

    QVariantMap infoDict;

    void loadSubviews() override;

    ApplyColumnView *bar(int tag) const;
    CircleView *ring(int tag) const;
    // The caption of one row, by its string key ("home_mask_apply_count", "home_mask_enroll_count").
    PlacedLabel *label(const QString &key) const;
};
