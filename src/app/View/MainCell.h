#pragma once

#include "ui/TableViewCell.h"

#include <QPointer>

class ImageView;
class QLabel;
class QVariantAnimation;

// A category row of the major catalogue: its name and a disclosure arrow that turns down (90
// degrees) while the category is open.
class MainCell : public TableViewCell
{
    Q_OBJECT

public:
    static constexpr const char *kReuseIdentifier = "MainCell";

    explicit MainCell(const QString &reuseIdentifier = QString::fromLatin1(kReuseIdentifier), QWidget *parent = nullptr);
    static MainCell *initWithStyle(int style, const QString &reuseIdentifier);

    QLabel *nameLabel() const;
    ImageView *leftImageView() const;

    // Turns the arrow over 0.3 s to 90 degrees when open, back to 0 when closed.
    void setCellSelectedState(bool open);

private:
    QLabel *m_nameLabel = nullptr;
    ImageView *m_leftImageView = nullptr;
    QPointer<QVariantAnimation> m_turn;
};
