#pragma once

#include "ui/CollectionViewCell.h"

#include <QPointer>

class QLabel;

// An item of the filter menu's grid: a centred text over the whole cell and an optional tick at its
// right edge. Screen readers hear the text, and "selected" while the tick shows.
class JSCollectionViewCell : public CollectionViewCell
{
    Q_OBJECT

public:
    explicit JSCollectionViewCell(const QString &reuseIdentifier = {}, QWidget *parent = nullptr);

    QLabel *textLabel() const;
    void setText(const QString &text);

    QWidget *accessoryView() const;
    // Replaces the accessory: the new one goes at (width - 10 - 16, (height - 12) / 2), 16 by 12.
    // The cell takes it.
    void setAccessoryView(QWidget *view);
    void removeAccessoryView();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeAccessory();

    QLabel *m_textLabel = nullptr;
    QPointer<QWidget> m_accessoryView;
};
