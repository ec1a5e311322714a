#pragma once

#include "ui/TableViewCell.h"

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QString>

// A white row of the career home: an icon, a title (with a subtitle under it, or alone in the
// middle), an optional blue value at the right and a grey arrow. The row is the list's cell and paints
// them all itself: a label or picture view for each part, or a view of its own inside a cell, cost its
// making, polish, paint and accessibility for every row at each open. Screen readers read the row by
// its name (its texts joined).
class CareerCellView : public TableViewCell
{
    Q_OBJECT

public:
    explicit CareerCellView(const QString &reuseIdentifier = {}, QWidget *parent = nullptr);

    QString iconName;
    QString title;
    QString subtitle;
    QString valueText;

    // An empty 24 x 24 icon; setIcon or loadIcon gives it its picture, scaled into it.
    void setIconImage();
    void setIcon(const QPixmap &picture);
    // The picture at that address once it has come, the placeholder until then.
    void loadIcon(const QString &address, const QPixmap &placeholder);
    // An icon showing the bundle image of that name at its own size.
    void setIconName(const QString &name);
    void setTitle(const QString &text);
    // Puts the subtitle under the title and moves the title up to make room.
    void setSubtitle(const QString &text);
    void setValueText(const QString &text);
    // Title and subtitle at once: screen readers are told the row's name once, not once per text.
    void setTexts(const QString &titleText, const QString &subtitleText);
    void setRightIcon();

    // What the row shows (tests): the icon's picture and where the parts lie, in the row's points
    // (null when the row has no such part).
    QPixmap icon() const { return m_icon; }
    QRectF iconRect() const;
    QRectF titleRect() const;
    QRectF subtitleRect() const;
    QRectF valueRect() const;
    QRectF arrowRect() const;

    static inline const QColor kBorderColor{235, 235, 235};

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    enum class IconKind { None, Scaled, OwnSize };
    struct Places
    {
        QRectF icon, title, subtitle, value, arrow;
    };
    Places places() const;
    void updateAccessibleName();
    // A text's size as a label measures it, measured again only when the text changed (each row is
    // laid out at every paint).
    struct MeasuredText
    {
        QString text;
        QSize size;
        bool measured = false;
    };
    QSize measured(MeasuredText &cache, const QString &text, const QFont &font) const;

    IconKind m_iconKind = IconKind::None;
    QPixmap m_icon;
    QPixmap m_arrow;
    bool m_hasSubtitle = false;
    bool m_hasValue = false;
    mutable MeasuredText m_titleSize;
    mutable MeasuredText m_subtitleSize;
    mutable MeasuredText m_valueSize;
};
