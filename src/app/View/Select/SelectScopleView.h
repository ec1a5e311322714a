#pragma once

#include "View/BaseCustomView.h"
#include "View/Form/PlacedLabel.h"

class QLabel;
class ScopeSlider;
class SelectHeaderView;

// A section of the filter panels choosing a stretch of a range: a title with the current selection
// beside it, the two ends of the range, and a two-handle slider between them. The creator writes the
// range into minValue / maxValue and calls loadSubviews; from then on they hold the selection.
// Values show as whole percentages, or as whole numbers behind valuePrefix.
class SelectScopleView : public BaseCustomView
{
    Q_OBJECT

public:
    static constexpr int kHeight = 112;
    static constexpr int kSliderTag = 1024;

    explicit SelectScopleView(QWidget *parent = nullptr);

    QLabel *scopeValueLabel = nullptr;
    QString title;
    double minValue = 0;
    double maxValue = 0;
    // Where the lower handle starts, in percent of the bar; the upper one starts at the end.
    double defaultValue = 0;
    bool disabled = false;
    bool isNotPercentage = false;
    QString valuePrefix;
    bool hasChangedValue = false;

    void loadSubviews() override;
    void changeEnrollRate(ScopeSlider *slider);
    // Back to the starting selection, when the clear concerns this view.
    void clearSelect(const QVariant &object);

    ScopeSlider *slider() const { return m_slider; }
    QLabel *minEndLabel() const { return m_minLabel; }
    QLabel *maxEndLabel() const { return m_maxLabel; }
    SelectHeaderView *headerView() const { return m_header; }

    QString selectionText(double lower, double upper) const;
    QString endText(double value) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutViews();

    SelectHeaderView *m_header = nullptr;
    PlacedLabel *m_minLabel = nullptr;
    PlacedLabel *m_maxLabel = nullptr;
    QWidget *m_holder = nullptr;
    ScopeSlider *m_slider = nullptr;
};
