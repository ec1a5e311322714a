#pragma once

#include "JSIndexPath.h"


#include <QColor>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class CollectionView;
class QPushButton;
class QVariantAnimation;
class TableView;
class TapGestureRecognizer;
class JSDropDownMenuDataSource;
class JSDropDownMenuDelegate;
class JSDropDownMenuPanels;

// The filter bar of the list screens: equal columns, each a title and a small triangle, drawn as
// layers of this one view. Tapping a column opens its panel under the bar over a dimmed backdrop:
// one or two tables (categories left, values right) or a two-column grid of items. The backdrop,
// the panels and the compound filter's buttons go into the bar's parent, above the bar's siblings,
// at the bar's frame of the moment they open.
//
// Everything shown comes from the data source; choices go to the delegate. With
// isShouldShowActionButton the last column is a compound filter: one value per category, a reset
// and a confirm button. State is final when each call returns; only the drawing animates.
//
// Accessibility: every column is a button child of the bar named by its title (press opens or
// closes it), rows and items are list items with a press action, the backdrop is a close button.
class JSDropDownMenu : public QWidget
{
    Q_OBJECT

public:
    static const QColor kBlue;
    static const QColor kIndicatorOpenColor;
    static const QColor kIndicatorClosedColor;

    // A bar at origin, as wide as the screen and height high, in no view yet.
    JSDropDownMenu(const QPointF &origin, qreal andHeight, QWidget *parent = nullptr);
    static JSDropDownMenu *initWithOrigin(const QPointF &origin, qreal andHeight, QWidget *parent = nullptr);
    ~JSDropDownMenu() override;

    JSDropDownMenuDataSource *dataSource() const;
    // Builds the bar from the data source's columns; set the colours and flags first.
    void setDataSource(JSDropDownMenuDataSource *dataSource);
    JSDropDownMenuDelegate *delegate() const;
    void setDelegate(JSDropDownMenuDelegate *delegate);

    QColor indicatorColor = QColor(102, 102, 118);
    QColor textColor = QColor(Qt::black);
    QColor separatorColor = QColor(Qt::black);
    bool isElementAlignCenter = false;
    bool isShouldShowActionButton = false;

    bool isShow() const;
    qint64 lastTapMenuIndex() const;

    // Opens that column's panel, or closes it when it is the open one. An index outside the
    // columns is ignored.
    void tapMenu(qint64 column);
    void hideMenu();
    // Puts a column's title back to the data source's column title in the bar's text colour, as
    // when nothing is chosen in it (for a host that resets that column's choice itself).
    void resetColumnTitle(qint64 column);
    QString titleForRowAtIndexPath(const JSIndexPath &indexPath) const;

    // --- state, for hosts and tests ---
    qint64 numOfMenu() const;
    qint64 currentSelectedMenudIndex() const;
    qint64 leftSelectedRow() const;
    QList<qint64> selectedIndexes() const;
    QString columnTitle(qint64 column) const;
    QColor columnTitleColor(qint64 column) const;
    // The title layer's frame and the triangle's centre, rotation (degrees) and fill, in the bar.
    QRectF columnTitleFrame(qint64 column) const;
    QPointF indicatorCenter(qint64 column) const;
    qreal indicatorRotation(qint64 column) const;
    QColor indicatorFill(qint64 column) const;

    // The panels are made when a column first opens; asked for before that, they are made then.
    bool panelsMade() const { return m_panelsMade; }
    TableView *leftTableView() const;
    TableView *rightTableView() const;
    CollectionView *collectionView() const;
    QWidget *backGroundView() const;
    QPushButton *resetButton() const;
    QPushButton *confirmButton() const;
    // Alpha of the backdrop's black (0 closed, 0.6 open).
    qreal backGroundAlpha() const;

    // The actions of the compound filter's buttons.
    void clickClear();
    void clickConfirm();

    // The bar's tap handler: the column under x (in the bar) is tapped.
    void menuTapped(const QPointF &location);
    void backgroundTapped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // Left and right move among the columns, space or return taps the one in focus, escape closes.
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The panels answer for their rows from the menu's state and hand their choices back.
    friend class JSDropDownMenuPanels;

    struct Column
    {
        QString text;
        QColor titleColor;
        QSizeF titleSize;
        QPointF titleCenter;
        QPointF indicatorCenter;
        qreal indicatorAngle = 0;
        QColor indicatorFill;
        QColor background = Qt::white;
        QPointer<QVariantAnimation> rotation;
    };
    using Completion = std::function<void()>;

    void makePanels();
    JSDropDownMenu *madePanels() const;
    bool isGridColumn(qint64 column) const;
    bool validColumn(qint64 column) const;
    qreal rowHeight() const;
    QRectF barFrame() const;
    qreal columnWidth() const;
    void refitTitle(Column &column);
    void moveIndicatorNextToTitle(Column &column);
    void showChosenTitle(Column &column);

    // The opening and closing sequences and their steps.
    void animateIdicator(TableView *leftTableView, TableView *rightTableView, qint64 column, bool forward,
                         const Completion &complecte);
    void animateIdicator(CollectionView *collectionView, qint64 column, bool forward, const Completion &complecte);
    void animateIndicator(qint64 column, bool forward, const Completion &complete);
    void animateTitle(qint64 column, bool show, const Completion &complete);
    void animateBackGroundView(QWidget *view, bool show, const Completion &complete);
    void animateLeftTableView(TableView *leftTableView, TableView *rightTableView, bool show,
                              const Completion &complete);
    void animateCollectionView(CollectionView *collectionView, bool show, const Completion &complete);

    void confiMenuWithSelectRow(qint64 row, qint64 leftOrRight);
    void confiMenuWithSelectRow(qint64 item);
    void changeTitleMenuWithSelectRow(qint64 row);
    QString titleWithAnyRule(const JSIndexPath &indexPath) const;

    void showActionButtons();
    void hideActionButtons();
    // The two tables under the bar, r of its width to the left one and the rest to the right one, at
    // the height given.
    void placeTables(qreal r, qreal height);

    QPointF m_origin;
    qreal m_height = 0;
    JSDropDownMenuDataSource *m_dataSource = nullptr;
    JSDropDownMenuDelegate *m_delegate = nullptr;
    std::vector<Column> m_columns;
    qint64 m_currentSelectedMenudIndex = -1;
    bool m_show = false;
    bool m_isShow = false;
    qint64 m_lastTapMenuIndex = 0;
    qint64 m_leftSelectedRow = 0;
    QList<qint64> m_selectedIndexes;
    bool m_tablesShown = false;
    bool m_gridShown = false;
    bool m_backdropShown = false;
    qreal m_backdropAlpha = 0;
    bool m_buttonsWanted = false;
    QPointF m_pressAt;
    bool m_pressed = false;
    qint64 m_focusColumn = 0;
    std::unique_ptr<JSDropDownMenuPanels> m_panels;
    bool m_panelsMade = false;

    // Owned by the menu, though they live in the bar's parent while shown.
    QPointer<TableView> m_leftTableView;
    QPointer<TableView> m_rightTableView;
    QPointer<CollectionView> m_collectionView;
    QPointer<QWidget> m_backGroundView;
    QPointer<QPushButton> m_resetButton;
    QPointer<QPushButton> m_confirmButton;
    QPointer<QVariantAnimation> m_backdropAnimation;
};
