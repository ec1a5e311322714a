#pragma once

#include "ui/TableViewCell.h"

#include <QPointer>

class QLabel;

// A row of the menu family: a text sized to fit, at the left (x 20) or centred, and an optional
// accessory 10 points right of the text.
class JSTableViewCell : public TableViewCell
{
    Q_OBJECT

public:
    explicit JSTableViewCell(const QString &reuseIdentifier = {}, QWidget *parent = nullptr);

    QLabel *cellTextLabel() const;
    QWidget *cellAccessoryView() const;

    // align "left" puts the text at x 20, anything else centres it.
    void setCellText(const QString &text, const QString &align);
    // Replaces the accessory and places it beside the text, 16 by 12. The cell takes it.
    void setCellAccessoryView(QWidget *view);

private:
    void placeAccessory();

    QLabel *m_cellTextLabel = nullptr;
    QPointer<QWidget> m_cellAccessoryView;
};
