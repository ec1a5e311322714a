#pragma once

#include "View/BaseCustomView.h"

#include <QList>
#include <QVariantMap>

class SelectBatchViewDelegate;
class SelectRadioButton;

// The admission batches of the student's province as a two-column radio list; none is chosen at
// first. A choice is told to the delegate.
class SelectBatchView : public BaseCustomView
{
    Q_OBJECT

public:
    explicit SelectBatchView(QWidget *parent = nullptr);

    QList<QVariantMap> batchArr; // {"name": shown, "value": code such as "bk1"}
    QString selectBatch;         // null until one is chosen
    SelectBatchViewDelegate *delegate = nullptr;

    void loadSubviews() override;
    void clickSelectRadio(SelectRadioButton *button);

    QList<SelectRadioButton *> radioButtons() const { return m_radios; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutButtons();

    QList<SelectRadioButton *> m_radios;
};
