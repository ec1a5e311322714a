#pragma once

#include "View/BaseCustomView.h"

#include <QSet>
#include <QVariantList>

class QPushButton;

// A grid of bordered option buttons of which several may be chosen: plain texts, or dictionaries
// (isKeyValue) shown by keyString and recorded by valueString. Cleared by its own panel's clear.
class SelectMultiView : public BaseCustomView
{
    Q_OBJECT

public:
    explicit SelectMultiView(QWidget *parent = nullptr);

    QVariantList dataArr;
    bool isKeyValue = false;
    QString keyString;
    QString valueString;
    int numberInLine = 0;
    QSet<QString> selectResultSet;

    // Builds (or rebuilds, dropping the choices) the buttons from the fields.
    void loadSubviews() override;
    void clickSelectMulti(QPushButton *button);
    void clearSelect(const QVariant &object);

    // The chosen values in the order of the options, joined with ","; "" when none.
    QString joinedSelection() const;
    QList<QPushButton *> buttons() const { return m_buttons; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QString shownText(const QVariant &option) const;
    QString recordedValue(const QVariant &option) const;
    void layoutButtons();

    QList<QPushButton *> m_buttons;
};
