#pragma once

#include <QAccessibleWidget>

#include <vector>

class JSDropDownMenu;

// The filter bar as screen readers see it: a tool bar whose children are its columns, each a button
// named by its column's title, expanded while its panel is open, whose press taps the column.
class JSDropDownMenuAccessible : public QAccessibleWidget
{
public:
    explicit JSDropDownMenuAccessible(JSDropDownMenu *menu);
    ~JSDropDownMenuAccessible() override;

    // Makes every filter bar answer with this interface (once per process).
    static void installFactory();

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

private:
    JSDropDownMenu *menu() const;
    void syncColumns() const;
    void dropColumns();

    mutable std::vector<QAccessible::Id> m_ids;
};
