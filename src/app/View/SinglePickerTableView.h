#pragma once

#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>

class PickerTableViewDelegate;

// A list of options that drops down from under the navigation bar: one option ticked; tapping an
// option ticks it, closes the list and tells the host its index. Closed it is 0 high; open it is
// one 44-point row per option plus 2, at most W/375 x 480 (then it scrolls). Each time it moves into
// a superview it takes that superview's width, closes and makes its ticks again (the chosen index
// stays).
class SinglePickerTableView : public TableView, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT

public:
    static constexpr int kRowHeight = 44;
    // The list hangs from window y 64, just under the status and navigation bars.
    static constexpr int kTop = 64;

    explicit SinglePickerTableView(const QStringList &pickerData, QWidget *parent = nullptr);
    static SinglePickerTableView *initWithPickerDate(const QStringList &pickerData, QWidget *parent = nullptr);

    QStringList pickerData() const;
    qint64 selectedIndex() const;
    bool isShow() const;
    PickerTableViewDelegate *pickerDelegate() const;
    void setPickerDelegate(PickerTableViewDelegate *delegate);
    // The ticks, one per option: whether each is shown (the rows draw them).
    QList<bool> confrimImageView() const;

    // The open height for these options.
    int openHeight() const;
    // Window y 64 in the superview's coordinates (64 when it is a window itself).
    int topInSuperview() const;

    void showPickerView();
    void hidePickerView();
    // Fades a backdrop in (added under the list in the list's superview) or out (removed when done).
    void animateBackGroundView(QWidget *view, bool show, const std::function<void()> &completion);

    using TableView::cellForRow;
    using TableView::numberOfRows;
    int numberOfRows(TableView *table, int section) override;
    TableViewCell *cellForRow(TableView *table, const TableViewIndexPath &indexPath) override;
    qreal heightForRow(TableView *, const TableViewIndexPath &) override;
    void didSelectRow(TableView *table, const TableViewIndexPath &indexPath) override;

protected:
    bool event(QEvent *event) override;

private:
    void setUpInSuperview();
    void showTicksInRows();

    QStringList m_pickerData;
    qint64 m_selectedIndex = 0;
    bool m_isShow = false;
    PickerTableViewDelegate *m_pickerDelegate = nullptr;
    QList<bool> m_confrimImageView;
    QPointer<QWidget> m_lastSuperview;
};
