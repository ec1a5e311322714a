#pragma once

#include "ui/KeptTextLine.h"
#include "ui/TableViewCell.h"

#include <QColor>
#include <QFont>
#include <QPixmap>

// A row of the intent filter screen: white, with a thin light border, an optional icon before its
// text and the accessory at the right. The icon and the text are painted by the row itself (a label
// for each was two widgets more per row to make, place and paint at every frame); the text is the
// row's name for screen readers. It takes the keyboard focus by Tab (not by a click), and Return,
// Enter or Space tap it, as a pointer or a screen reader does.
class TargetTableViewCell : public TableViewCell
{
    Q_OBJECT

public:
    explicit TargetTableViewCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    // The icon image of the app's resources; an empty name hides it.
    void setIconName(const QString &name);
    QString iconName() const;
    // Where the icon is drawn (empty while there is none).
    QRect iconRect() const;

    // The row's one line of text, in its font and colour.
    void setRowText(const QString &text, const QFont &font, const QColor &colour);
    QString rowText() const { return m_text; }
    QFont rowFont() const { return m_font; }
    QColor rowTextColour() const { return m_textColour; }
    // Where the text is laid out: after the icon, if any, up to the accessory's room, the full height;
    // it is cut off at its edges.
    QRect textRect() const;

    void prepareForReuse() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QString m_iconName;
    QPixmap m_icon;
    QString m_text;
    QFont m_font;
    QColor m_textColour;
    KeptTextLine m_line;
};
