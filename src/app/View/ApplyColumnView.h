#pragma once

#include "View/BaseCustomView.h"

#include <QColor>

class QLabel;

// A horizontal value bar with its value text right of it: the bar covers widthPercentage of the view's
// width (not clamped: a share above 1 runs past the view), the label starts 6 right of the bar's end.
// The owner places the view, sets both values and calls loadSubviews once; reloadSubviews applies
// new values.
class ApplyColumnView : public BaseCustomView
{
    Q_OBJECT

public:
    static const QColor kBarColor;
    static constexpr qreal kLabelGap = 6;

    explicit ApplyColumnView(QWidget *parent = nullptr);

    double widthPercentage = 0;
    QString labelText;

    void loadSubviews() override;
    void reloadSubviews();

    QWidget *columnView() const { return m_columnView; }
    QLabel *valueLabel() const { return m_valueLabel; }
    // The bar's width for the current share: 0 for no share, a negative one or one that is not a number.
    qreal columnWidth() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutSubviews();

    QWidget *m_columnView = nullptr;
    QLabel *m_valueLabel = nullptr;
};
