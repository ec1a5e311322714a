#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class TableView;

// A row of a table view: a plain widget with an optional text label, a highlight while pressed and
// a selected state, and a separator line along its bottom. Owners add their own subviews as
// children. A tap (press and release inside) selects the row through its table.
//
// Accessibility: a cell is a list item with a press action, which answers at once and taps the row
// right after; its name is accessibleName() when set, else the text label's text.
class TableViewCell : public QWidget
{
    Q_OBJECT

public:
    enum class SelectionStyle { None, Default };
    // A mark at the right edge: an arrow that says the row leads on, or a tick that says it is chosen.
    enum class AccessoryType { None, DisclosureIndicator, Checkmark };

    explicit TableViewCell(const QString &reuseIdentifier = {}, QWidget *parent = nullptr);
    ~TableViewCell() override;

    QString reuseIdentifier() const;

    // The cell's text label, made on first use: left 15, full height, one line.
    QLabel *textLabel();
    bool hasTextLabel() const;
    QString text() const;

    SelectionStyle selectionStyle() const;
    void setSelectionStyle(SelectionStyle style);

    bool isHighlighted() const;
    void setHighlighted(bool highlighted);
    bool isSelected() const;
    void setSelected(bool selected);

    // The accessory and the colour of a tick (the arrow is always grey). A ticked row tells screen
    // readers it is checked.
    AccessoryType accessoryType() const;
    void setAccessoryType(AccessoryType type);
    // Animated: a tick fades in or out over a row animation's length (the type, and what screen
    // readers hear, change at once). With animations off, as setAccessoryType(type).
    void setAccessoryType(AccessoryType type, bool animated);
    // How opaque the accessory is drawn now (1 unless a tick is fading).
    qreal accessoryOpacity() const;
    QColor accessoryTintColor() const;
    void setAccessoryTintColor(const QColor &color);
    // A row of a multiple choice: screen readers hear it as checkable, checked while it has a tick.
    bool isAccessibleCheckable() const;
    void setAccessibleCheckable(bool checkable);

    // The separator along the bottom edge, from this left inset to the right edge; hidden when
    // the inset is negative.
    int separatorInset() const;
    void setSeparatorInset(int left);
    // The separator's colour (a light grey unless set; a table's cells share the table's choice).
    QColor separatorColor() const;
    void setSeparatorColor(const QColor &color);

    // The table this cell is shown in (null while in the reuse pool or before it is shown).
    TableView *tableView() const;

    // Selects the row as a tap does (the accessible press action, queued).
    void tap();

    // Called before the table hands the cell out again from dequeueReusableCell.
    virtual void prepareForReuse();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    friend class TableView;
    void setTableView(TableView *table);
    bool showsHighlight() const;

    QString m_reuseIdentifier;
    QLabel *m_textLabel = nullptr;
    SelectionStyle m_selectionStyle = SelectionStyle::Default;
    bool m_highlighted = false;
    bool m_selected = false;
    bool m_pressed = false;
    int m_separatorInset = 15;
    AccessoryType m_accessoryType = AccessoryType::None;
    AccessoryType m_shownAccessory = AccessoryType::None; // the one drawn, a fading-out tick included
    qreal m_accessoryOpacity = 1.0;
    QColor m_accessoryTint{0, 122, 255};
    QColor m_separatorColor;
    bool m_accessibleCheckable = false;
    QPointer<TableView> m_table;
};
