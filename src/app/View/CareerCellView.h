#pragma once

#include "BaseCustomView.h"

#include <QColor>
#include <QString>

class QLabel;
class PlacedLabel;
class ExactImageView;

// A white row of the career home: an icon, a title (with a subtitle under it, or alone in the
// middle), an optional blue value at the right and a grey arrow. Each setter builds its part.
class CareerCellView : public BaseCustomView
{
    Q_OBJECT

public:
    explicit CareerCellView(QWidget *parent = nullptr);

    QString iconName;
    QString title;
    QString subtitle;
    QString valueText;

    QLabel *iconImage = nullptr;
    QLabel *titleLabel = nullptr;
    // Placed at its half point under the title.
    PlacedLabel *subtitleLabel = nullptr;
    QLabel *valueLabel = nullptr;
    // Its right edge at a half point inside the row's.
    ExactImageView *rightIcon = nullptr;

    // A new empty 24 x 24 icon (the argument is not read); the caller sets its image.
    void setIconImage(QLabel *ignored = nullptr);
    // A new icon showing the bundle image of that name at its own size.
    void setIconName(const QString &name);
    void setTitle(const QString &text);
    // Puts the subtitle under the title and moves the title up to make room.
    void setSubtitle(const QString &text);
    // The value label is made once; every call sets its text.
    void setValueText(const QString &text);
    void setRightIcon();

    static inline const QColor kBorderColor{235, 235, 235};

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeParts();
    void updateAccessibleName();
};
