#pragma once

#include "View/BaseCustomView.h"

#include <QList>
#include <QSet>
#include <QVariantMap>

class SelectCheckButton;

// A two-column list of check boxes over {"name", "value"} options. Cleared by its own panel's clear.
class SelectCheckBoxView : public BaseCustomView
{
    Q_OBJECT

public:
    explicit SelectCheckBoxView(QWidget *parent = nullptr);

    QList<QVariantMap> dataArr;
    QSet<QString> selectResultSet;

    void loadSubviews() override;
    void clickCheck(SelectCheckButton *button);
    void clearSelect(const QVariant &object);

    // The ticked values in the order of the options, joined with ","; "" when none.
    QString joinedSelection() const;
    QList<SelectCheckButton *> buttons() const { return m_buttons; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutButtons();

    QList<SelectCheckButton *> m_buttons;
};
