/*
 * Draws a bar of column titles and opens a panel below the tapped one, either two tables or a grid
 * as the data source decides. Taps and keys reach tapMenu, which runs the steps of
 * animateIdicator: indicator, title, backdrop, panel. m_currentSelectedMenudIndex names the column
 * that later choices apply to; the confiMenuWithSelectRow methods write a choice into its title.
 * With isShouldShowActionButton the last column is a compound filter that stays open until
 * clickConfirm hands m_selectedIndexes to the delegate. A data source must be set before taps have
 * an effect.
 */
#include "JSDropDownMenu.h"

#include "JSDropDownMenuDataSource.h"
#include "JSDropDownMenuAccessible.h"
#include "JSDropDownMenuDelegate.h"
#include "JSDropDownMenuPanels.h"
#include "StringSize.h"

#include "foundation/Strings.h"
#include "ui/Animations.h"
#include "ui/CollectionView.h"
#include "ui/BackdropView.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/KeyboardFocus.h"
#include "ui/Images.h"
#include "ui/Screen.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/TapGestureRecognizer.h"
#include "ui/ViewHierarchy.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kIndicatorMs = 250;
constexpr int kFadeMs = 200;
constexpr int kPanelMs = 200;
constexpr qreal kBackdropAlpha = 0.6;
// These caps limit the height of the open panel, not the number of rows in a table.
constexpr int kMaxLeftRows = 6;
constexpr int kMaxRightRows = 5;
// Bounds the list that setDataSource allocates from a count supplied by the data source.
constexpr qint64 kMaxCategories = 10000;

int roundPt(qreal v)
{
    return int(std::lround(v));
}

} // namespace

const QColor JSDropDownMenu::kBlue(0, 175, 240);
const QColor JSDropDownMenu::kIndicatorOpenColor(102, 102, 118);
const QColor JSDropDownMenu::kIndicatorClosedColor(202, 200, 212);

JSDropDownMenu::JSDropDownMenu(const QPointF &origin, qreal andHeight, QWidget *parent)
    : QWidget(parent), m_origin(origin), m_height(andHeight), m_panels(std::make_unique<JSDropDownMenuPanels>(this))
{
    JSDropDownMenuAccessible::installFactory();

    // The bar takes the screen's width, whatever the parent's width is.
    setGeometry(roundPt(origin.x()), roundPt(origin.y()), Screen::width(), roundPt(andHeight));
    setFocusPolicy(Qt::StrongFocus);
}

// The panels, backdrop and buttons, made when a column first opens (or a host asks): a bar never tapped shows only itself.
void JSDropDownMenu::makePanels()
{
    if (m_panelsMade)
        return;
    // Set before anything is built, so a call that comes back in through an accessor returns
    // instead of building a second set.
    m_panelsMade = true;
    const QRectF bar = barFrame();
    m_leftTableView = m_panels->makeTable(roundPt(bar.x()), roundPt(bar.bottom()), rowHeight());
    // Only starting positions: placeTables sets both frames before each opening.
    m_rightTableView = m_panels->makeTable(roundPt(bar.width()), roundPt(bar.bottom()), rowHeight());
    m_collectionView = m_panels->makeGrid(bar);

    // Has no parent yet; animateBackGroundView puts it into the bar's parent when a column opens.
    auto *backdrop = new BackdropView;
    backdrop->setGeometry(x(), y(), Screen::width(), Screen::height());
    backdrop->setAccessibleName(Strings::localized(QStringLiteral("accessibility_close_menu")));
    new TapGestureRecognizer(backdrop, [this](TapGestureRecognizer *) { backgroundTapped(); });
    m_backGroundView = backdrop;

    m_resetButton = JSDropDownMenuPanels::makeActionButton(QStringLiteral("action_reset"), QColor(100, 185, 129));
    m_confirmButton = JSDropDownMenuPanels::makeActionButton(QStringLiteral("action_sure"), kBlue);
    connect(m_resetButton, &QPushButton::clicked, this, [this] { clickClear(); });
    connect(m_confirmButton, &QPushButton::clicked, this, [this] { clickConfirm(); });
}

// Lets the const accessors build the panels on first use, so merely asking for a table creates the
// whole set.
JSDropDownMenu *JSDropDownMenu::madePanels() const
{
    const_cast<JSDropDownMenu *>(this)->makePanels();
    return const_cast<JSDropDownMenu *>(this);
}

JSDropDownMenu *JSDropDownMenu::initWithOrigin(const QPointF &origin, qreal andHeight, QWidget *parent)
{
    return new JSDropDownMenu(origin, andHeight, parent);
}

JSDropDownMenu::~JSDropDownMenu()
{
    // The panels may live in the bar's parent; they are the menu's all the same.
    delete m_resetButton;
    delete m_confirmButton;
    delete m_leftTableView;
    delete m_rightTableView;
    delete m_collectionView;
    delete m_backGroundView;
}

JSDropDownMenuDataSource *JSDropDownMenu::dataSource() const
{
    return m_dataSource;
}

// Rebuilds the columns from scratch. Titles are read here and kept, so a later change in the data
// source shows only after resetColumnTitle or another call of this.
void JSDropDownMenu::setDataSource(JSDropDownMenuDataSource *dataSource)
{
    m_dataSource = dataSource;
    m_columns.clear();
    m_selectedIndexes.clear();
    if (dataSource) {
        // No answer counts as one column; the clamp keeps a negative or huge answer from reaching
        // the loop.
        const qint64 n = std::clamp<qint64>(dataSource->numberOfColumnsInMenu(this).value_or(1), 0, 99);
        const qreal w = width();
        const qreal h = height();
        for (qint64 i = 0; i < n; ++i) {
            Column column;
            column.text = dataSource->menuTitleForColumn(this, i);
            column.titleColor = textColor;
            column.indicatorFill = indicatorColor;
            // The middle of column i: for a width of 375 and 3 columns the centres are 62.5, 187.5
            // and 312.5.
            column.titleCenter = QPointF(w / (2.0 * n) * (2 * i + 1), h / 2);
            m_columns.push_back(column);
            refitTitle(m_columns.back());
            moveIndicatorNextToTitle(m_columns.back());
        }
        if (n > 0) {
            const qint64 categories = dataSource->menuNumberOfRowsInColumn(this, n - 1, 0, m_leftSelectedRow);
            // One entry for each left row of the last column, all starting at 0. The clamp turns a
            // negative count into an empty list.
            m_selectedIndexes = QList<qint64>(std::clamp<qint64>(categories, 0, kMaxCategories), 0);
        }
    }
    // Tells assistive technology that the menu's children have changed.
    QAccessibleEvent event(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
    update();
}

// Reads the title again and drops the blue of a choice. An open panel and the indicator's angle
// are left alone.
void JSDropDownMenu::resetColumnTitle(qint64 column)
{
    if (!validColumn(column) || !m_dataSource)
        return;
    Column &c = m_columns[size_t(column)];
    c.text = m_dataSource->menuTitleForColumn(this, column);
    c.titleColor = textColor;
    refitTitle(c);
    moveIndicatorNextToTitle(c);
    update();
}

JSDropDownMenuDelegate *JSDropDownMenu::delegate() const
{
    return m_delegate;
}

void JSDropDownMenu::setDelegate(JSDropDownMenuDelegate *delegate)
{
    m_delegate = delegate;
}

bool JSDropDownMenu::isShow() const
{
    return m_isShow;
}

qint64 JSDropDownMenu::lastTapMenuIndex() const
{
    return m_lastTapMenuIndex;
}

qint64 JSDropDownMenu::numOfMenu() const
{
    return qint64(m_columns.size());
}

qint64 JSDropDownMenu::currentSelectedMenudIndex() const
{
    return m_currentSelectedMenudIndex;
}

qint64 JSDropDownMenu::leftSelectedRow() const
{
    return m_leftSelectedRow;
}

QList<qint64> JSDropDownMenu::selectedIndexes() const
{
    return m_selectedIndexes;
}

QString JSDropDownMenu::columnTitle(qint64 column) const
{
    return validColumn(column) ? m_columns[size_t(column)].text : QString();
}

QColor JSDropDownMenu::columnTitleColor(qint64 column) const
{
    return validColumn(column) ? m_columns[size_t(column)].titleColor : QColor();
}

// Works out the frame from the stored centre and size, so refitting a title keeps it centred in
// its column.
QRectF JSDropDownMenu::columnTitleFrame(qint64 column) const
{
    if (!validColumn(column))
        return {};
    const Column &c = m_columns[size_t(column)];
    return QRectF(c.titleCenter - QPointF(c.titleSize.width() / 2, c.titleSize.height() / 2), c.titleSize);
}

QPointF JSDropDownMenu::indicatorCenter(qint64 column) const
{
    return validColumn(column) ? m_columns[size_t(column)].indicatorCenter : QPointF();
}

qreal JSDropDownMenu::indicatorRotation(qint64 column) const
{
    return validColumn(column) ? m_columns[size_t(column)].indicatorAngle : 0;
}

QColor JSDropDownMenu::indicatorFill(qint64 column) const
{
    return validColumn(column) ? m_columns[size_t(column)].indicatorFill : QColor();
}

TableView *JSDropDownMenu::leftTableView() const
{
    return madePanels()->m_leftTableView;
}

TableView *JSDropDownMenu::rightTableView() const
{
    return madePanels()->m_rightTableView;
}

CollectionView *JSDropDownMenu::collectionView() const
{
    return madePanels()->m_collectionView;
}

QWidget *JSDropDownMenu::backGroundView() const
{
    return madePanels()->m_backGroundView;
}

QPushButton *JSDropDownMenu::resetButton() const
{
    return madePanels()->m_resetButton;
}

QPushButton *JSDropDownMenu::confirmButton() const
{
    return madePanels()->m_confirmButton;
}

qreal JSDropDownMenu::backGroundAlpha() const
{
    return m_backdropAlpha;
}

bool JSDropDownMenu::validColumn(qint64 column) const
{
    return column >= 0 && column < qint64(m_columns.size());
}

// Without a data source, or without an answer from it, the column opens tables.
bool JSDropDownMenu::isGridColumn(qint64 column) const
{
    return m_dataSource && m_dataSource->displayByCollectionViewInColumn(column).value_or(false);
}

qreal JSDropDownMenu::rowHeight() const
{
    return Screen::scaled(54);
}

QRectF JSDropDownMenu::barFrame() const
{
    return QRectF(geometry());
}

// With no columns the whole width is returned, which avoids dividing by zero.
qreal JSDropDownMenu::columnWidth() const
{
    return m_columns.empty() ? width() : qreal(width()) / qreal(m_columns.size());
}

// Keeps 25 of the column free for the indicator. In a column of 125 the title gets at most 100,
// leaving 12.5 on either side; the triangle's centre is 8 past the title and its half width 4, so
// it ends at 12 and still fits. Longer text is elided in paintEvent, and the lower bound of 0
// covers columns narrower than 25.
void JSDropDownMenu::refitTitle(Column &column)
{
    QSizeF size = StringSize::textSizeWithFont(column.text, Fonts::systemFont(14), QSizeF(280, 0));
    size.setWidth(std::max<qreal>(0, std::min(size.width(), columnWidth() - 25)));
    column.titleSize = size;
}

// Depends on titleSize, so call refitTitle first whenever the text has changed.
void JSDropDownMenu::moveIndicatorNextToTitle(Column &column)
{
    column.indicatorCenter = QPointF(column.titleCenter.x() + column.titleSize.width() / 2 + 8, height() / 2.0);
}

// A column whose choice was made: back on white, its title refitted with the indicator beside it.
void JSDropDownMenu::showChosenTitle(Column &column)
{
    column.background = Qt::white;
    refitTitle(column);
    moveIndicatorNextToTitle(column);
    update();
}

// ---- taps ----

void JSDropDownMenu::menuTapped(const QPointF &location)
{
    if (m_columns.empty() || location.x() < 0 || location.x() > width())
        return;
    // A tap exactly on the right edge would give a column one past the end: 375 / 125 is 3,
    // brought back to 2.
    const qint64 column = std::min<qint64>(qint64(location.x() / columnWidth()), numOfMenu() - 1);
    tapMenu(column);
}

// Opens column c, or closes it if it is the one already open. A switch from another column needs
// no separate close: the loop turns the other indicators back, and the branch for c's kind of
// panel shrinks the other kind.
void JSDropDownMenu::tapMenu(qint64 c)
{
    if (!validColumn(c) || !m_dataSource)
        return;
    makePanels();
    for (qint64 i = 0; i < numOfMenu(); ++i) {
        Column &column = m_columns[size_t(i)];
        if (i == c) {
            column.titleColor = kBlue;
        } else {
            animateIndicator(i, false, {});
            refitTitle(column);
            column.background = Qt::white;
            column.titleColor = textColor;
        }
    }
    // Must be worked out before the branches below, since they change both the current column and
    // m_show.
    const bool reclose = c == m_currentSelectedMenudIndex && m_show;
    if (isGridColumn(c)) {
        if (reclose) {
            animateIdicator(m_collectionView, c, false, [this] { m_show = false; });
            m_currentSelectedMenudIndex = c;
            m_show = false;
        } else {
            m_currentSelectedMenudIndex = c;
            CollectionViewFlowLayout layout = m_collectionView->collectionViewLayout();
            // Two items to a row with 1 left between them: a bar of 375 gives items 187 wide.
            layout.itemSize = QSizeF((barFrame().width() - 1) / 2, JSDropDownMenuPanels::kGridRowHeight);
            m_collectionView->setCollectionViewLayout(layout);
            m_collectionView->reloadData();
            // Takes away tables left open by another column. Only the tables shrink here; the
            // backdrop stays for the grid that opens next.
            animateLeftTableView(m_leftTableView, m_rightTableView, false, {});
            animateIdicator(m_collectionView, c, true, [this] { m_show = true; });
            m_show = true;
        }
    } else {
        if (reclose) {
            animateIdicator(m_leftTableView, m_rightTableView, c, false, [this] { m_show = false; });
            m_show = false;
        } else {
            // Set before the tables open, because animateLeftTableView reads it for the split and
            // for the compound column test.
            m_currentSelectedMenudIndex = c;
            // An empty answer keeps the left row that was selected before.
            if (const std::optional<qint64> row = m_dataSource->currentLeftSelectedRow(c))
                m_leftSelectedRow = *row;
            if (m_dataSource->haveRightTableViewInColumn(c))
                m_rightTableView->reloadData();
            m_leftTableView->reloadData();
            // Height 0 puts both tables flat against the bar's lower edge, from where they grow.
            placeTables(std::clamp(m_dataSource->widthRatioOfLeftColumn(c), 0.0, 1.0), 0);
            animateCollectionView(m_collectionView, false, {});
            animateIdicator(m_leftTableView, m_rightTableView, c, true, [this] { m_show = true; });
            m_show = true;
        }
    }
    m_columns[size_t(c)].background = Qt::white;
    // m_isShow is what isShow() and the Escape key read, so it has to follow m_show after every
    // opening or closing.
    m_isShow = m_show;
    m_lastTapMenuIndex = c;
    update();
    QAccessibleEvent event(this, QAccessible::StateChanged);
    QAccessible::updateAccessibility(&event);
}

void JSDropDownMenu::hideMenu()
{
    backgroundTapped();
}

// Also serves hideMenu and Escape. The animation steps check their panels for null, so this can
// run before makePanels has. It does not notify the delegate, and choices in m_selectedIndexes are
// kept.
void JSDropDownMenu::backgroundTapped()
{
    const qint64 c = m_currentSelectedMenudIndex;
    if (!validColumn(c))
        return;
    if (isGridColumn(c))
        animateIdicator(m_collectionView, c, false, [this] { m_show = false; });
    else
        animateIdicator(m_leftTableView, m_rightTableView, c, false, [this] { m_show = false; });
    m_show = false;
    m_columns[size_t(c)].background = Qt::white;
    m_isShow = m_show;
    update();
}

QString JSDropDownMenu::titleForRowAtIndexPath(const JSIndexPath &indexPath) const
{
    return m_dataSource ? m_dataSource->menuTitleForRowAtIndexPath(const_cast<JSDropDownMenu *>(this), indexPath)
                        : QString();
}

// ---- opening and closing sequences ----
// Every step calls its completion as soon as it has started its animation, so a sequence has run,
// state and all, when the call returns; only the drawing continues.

void JSDropDownMenu::animateIdicator(TableView *leftTableView, TableView *rightTableView, qint64 column,
                                     bool forward, const Completion &complecte)
{
    // The nested lambdas capture by reference, which holds only because each step calls its
    // completion before it returns. A step that kept its completion for the end of its animation
    // would use parameters that no longer exist.
    animateIndicator(column, forward, [&] {
        animateTitle(column, forward, [&] {
            animateBackGroundView(m_backGroundView, forward, [&] {
                animateLeftTableView(leftTableView, rightTableView, forward, [&] {
                    if (complecte)
                        complecte();
                });
            });
        });
    });
}

void JSDropDownMenu::animateIdicator(CollectionView *collectionView, qint64 column, bool forward,
                                     const Completion &complecte)
{
    animateIndicator(column, forward, [&] {
        animateTitle(column, forward, [&] {
            animateBackGroundView(m_backGroundView, forward, [&] {
                // The only difference from the table sequence: the grid is the panel that grows or
                // shrinks.
                animateCollectionView(collectionView, forward, [&] {
                    if (complecte)
                        complecte();
                });
            });
        });
    });
}

void JSDropDownMenu::animateIndicator(qint64 column, bool forward, const Completion &complete)
{
    if (validColumn(column)) {
        Column &c = m_columns[size_t(column)];
        // An earlier turn is stopped so that two animations do not write the same angle. The new
        // one starts from the present angle: closing halfway through an opening turns from 90 back
        // to 0.
        if (c.rotation)
            c.rotation->stop();
        c.indicatorFill = forward ? kIndicatorOpenColor : kIndicatorClosedColor;
        const qreal target = forward ? 180 : 0;
        // The callback keeps a guarded pointer and the index, not a reference to the column,
        // because setDataSource may rebuild m_columns while the indicator is still turning.
        QPointer<JSDropDownMenu> self(this);
        c.rotation = Animations::animateValue(
            this, c.indicatorAngle, target, kIndicatorMs,
            [self, column](qreal angle) {
                if (self && self->validColumn(column)) {
                    self->m_columns[size_t(column)].indicatorAngle = angle;
                    self->update();
                }
            },
            {}, Animations::timingCurve(0.4, 0.0, 0.2, 1.0));
        // When no animation was returned, the angle goes straight to its target.
        c.indicatorAngle = c.rotation ? c.indicatorAngle : target;
        update();
    }
    if (complete)
        complete();
}

// Refits the title to the column's width, in the same way for opening and closing.
void JSDropDownMenu::animateTitle(qint64 column, bool show, const Completion &complete)
{
    Q_UNUSED(show);
    if (validColumn(column)) {
        refitTitle(m_columns[size_t(column)]);
        update();
    }
    if (complete)
        complete();
}

// Fades from the present opacity, so reversing in the middle of a fade carries on without a jump.
// Opening inserts the backdrop at once; closing removes it only when the fade has ended.
void JSDropDownMenu::animateBackGroundView(QWidget *view, bool show, const Completion &complete)
{
    auto *backdrop = qobject_cast<BackdropView *>(view);
    if (backdrop) {
        if (m_backdropAnimation)
            m_backdropAnimation->stop();
        m_backdropShown = show;
        QPointer<JSDropDownMenu> self(this);
        auto setAlpha = [self, backdrop](qreal a) {
            if (!self)
                return;
            self->m_backdropAlpha = a;
            backdrop->setDimAlpha(a);
        };
        if (show) {
            if (QWidget *superview = parentWidget()) {
                // Placed again on each opening, since the bar may have moved since the last one.
                backdrop->setGeometry(x(), y(), Screen::width(), Screen::height());
                ViewHierarchy::addSubview(superview, backdrop);
                // Added after the backdrop so that the bar lies above the dimmed area.
                ViewHierarchy::addSubview(superview, this);
            }
            m_backdropAnimation = Animations::animateValue(backdrop, m_backdropAlpha, kBackdropAlpha, kFadeMs, setAlpha);
        } else {
            m_backdropAnimation = Animations::animateValue(backdrop, m_backdropAlpha, 0, kFadeMs, setAlpha, [self, backdrop] {
                // If the menu was opened again during the fade, m_backdropShown is true and the
                // backdrop has to stay.
                if (self && !self->m_backdropShown)
                    ViewHierarchy::removeFromSuperview(backdrop);
            });
        }
    }
    if (complete)
        complete();
}

// Grows both tables from the bar, or shrinks them and takes them out of the parent. tapMenu also
// calls it on its own to clear the tables away when a grid column opens.
void JSDropDownMenu::animateLeftTableView(TableView *leftTableView, TableView *rightTableView, bool show,
                                          const Completion &complete)
{
    const bool compound = m_currentSelectedMenudIndex == numOfMenu() - 1 && isShouldShowActionButton;
    QPointer<JSDropDownMenu> self(this);
    if (show && leftTableView && rightTableView) {
        const qreal r = m_dataSource ? std::clamp(m_dataSource->widthRatioOfLeftColumn(m_currentSelectedMenudIndex), 0.0, 1.0)
                                     : 1.0;
        placeTables(r, 0);
        if (QWidget *superview = parentWidget()) {
            ViewHierarchy::addSubview(superview, leftTableView);
            ViewHierarchy::addSubview(superview, rightTableView);
        }
        qreal height = 0;
        // With action buttons enabled, tables in any column get the fixed height. Otherwise the
        // longer list decides, within the caps: 8 left and 3 right rows count as 6 and 3, so the
        // height is 6 rows.
        if (isShouldShowActionButton) {
            height = Screen::scaled(480);
        } else {
            const int leftRows = std::min(leftTableView->numberOfRows(0), kMaxLeftRows);
            const int rightRows = std::min(rightTableView->numberOfRows(0), kMaxRightRows);
            height = std::max(leftRows, rightRows) * rowHeight();
        }
        // Set before the animation starts, so the end of an earlier closing sees it and does not
        // remove the tables that are opening.
        m_tablesShown = true;
        Animations::animateFrame(leftTableView, QRect(leftTableView->geometry().topLeft(),
                                                      QSize(leftTableView->width(), roundPt(height))),
                                 kPanelMs);
        Animations::animateFrame(rightTableView,
                                 QRect(rightTableView->geometry().topLeft(), QSize(rightTableView->width(), roundPt(height))),
                                 kPanelMs, [self, r, height] {
                                     if (!self || !self->m_tablesShown)
                                         return;
                                     // Open: placed again at their full height, so their frames hold.
                                     self->placeTables(r, height);
                                     const bool lastOpen = self->m_currentSelectedMenudIndex == self->numOfMenu() - 1
                                                           && self->isShouldShowActionButton;
                                     // Decided when the animation ends, from the column current by
                                     // then, so the buttons appear only on a table at its full
                                     // height.
                                     if (lastOpen)
                                         self->showActionButtons();
                                     else
                                         self->hideActionButtons();
                                 });
    } else if (leftTableView && rightTableView) {
        m_tablesShown = false;
        // The buttons go at once, as they would otherwise hang below the shrinking tables.
        hideActionButtons();
        ViewHierarchy::removeFromSuperview(m_resetButton);
        ViewHierarchy::removeFromSuperview(m_confirmButton);
        // The tables could be deleted before the animation ends; guarded pointers become null in
        // that case.
        QPointer<TableView> left(leftTableView);
        QPointer<TableView> right(rightTableView);
        Animations::animateFrame(leftTableView, QRect(leftTableView->geometry().topLeft(), QSize(leftTableView->width(), 0)),
                                 kPanelMs);
        Animations::animateFrame(rightTableView,
                                 QRect(rightTableView->geometry().topLeft(), QSize(rightTableView->width(), 0)), kPanelMs,
                                 [self, left, right] {
                                     if (!self || self->m_tablesShown)
                                         return;
                                     ViewHierarchy::removeFromSuperview(left);
                                     ViewHierarchy::removeFromSuperview(right);
                                 });
    }
    // Hidden buttons are marked wanted while the compound column is current; they show only once
    // inserted above the right table.
    m_buttonsWanted = compound;
    if (complete)
        complete();
}

void JSDropDownMenu::animateCollectionView(CollectionView *collectionView, bool show, const Completion &complete)
{
    if (collectionView) {
        QPointer<JSDropDownMenu> self(this);
        const QRectF bar = barFrame();
        if (show) {
            collectionView->setGeometry(roundPt(bar.x()), roundPt(bar.bottom()), roundPt(bar.width()), 0);
            if (QWidget *superview = parentWidget())
                ViewHierarchy::addSubview(superview, collectionView);
            const int items = collectionView->numberOfItems(0);
            // Two items to a row, rounded up: 7 items give (7 + 1) / 2 = 4 rows, and none give 0.
            // From 9 items on the height stays at 5 rows.
            const qreal height = items >= 11 ? 5 * JSDropDownMenuPanels::kGridRowHeight : ((items + 1) / 2) * JSDropDownMenuPanels::kGridRowHeight;
            m_gridShown = true;
            Animations::animateFrame(collectionView,
                                     QRect(collectionView->geometry().topLeft(), QSize(collectionView->width(), roundPt(height))),
                                     kPanelMs);
        } else {
            m_gridShown = false;
            // As with the tables, the grid leaves the parent only if it has not been opened again
            // by the time it has shrunk.
            QPointer<CollectionView> grid(collectionView);
            Animations::animateFrame(collectionView,
                                     QRect(collectionView->geometry().topLeft(), QSize(collectionView->width(), 0)),
                                     kPanelMs, [self, grid] {
                                         if (self && !self->m_gridShown)
                                             ViewHierarchy::removeFromSuperview(grid);
                                     });
        }
    }
    if (complete)
        complete();
}

void JSDropDownMenu::showActionButtons()
{
    // The buttons are inserted relative to the right table, so it must already be in a parent.
    if (!m_rightTableView || !m_rightTableView->parentWidget())
        return;
    const QRectF bar = barFrame();
    const qreal bw = Screen::scaled(128);
    const qreal bh = Screen::scaled(36);
    // Leaves 9 between the buttons and the panel's lower edge. With a scale of 1 and the bar
    // ending at 40, the panel ends at 520 and the buttons run from 475 to 511.
    const qreal y = bar.bottom() + Screen::scaled(480) - 9 - bh;
    ViewHierarchy::insertSubviewAbove(m_confirmButton, m_rightTableView);
    ViewHierarchy::insertSubviewAbove(m_resetButton, m_rightTableView);
    // 10 apart about the bar's centre, a half point on a bar of odd width.
    ExactPlacement::place(m_resetButton, QRectF(bar.x() + bar.width() / 2 - 5 - bw, y, bw, bh));
    // For a bar of 375 at x 0 and buttons 128 wide, reset starts at 54.5 and confirm at 192.5.
    ExactPlacement::place(m_confirmButton, QRectF(bar.x() + bar.width() / 2 + 5, y, bw, bh));
    m_resetButton->show();
    m_confirmButton->show();
}

void JSDropDownMenu::placeTables(qreal r, qreal height)
{
    // Split where the share falls (0.3 of 375 is 112.5): each table drawn from there, its rows moved
    // by the fraction as a whole; the right one lies over the left one's last part of a point.
    const QRectF bar = barFrame();
    // The two widths add up to the bar's, so a share of 1 gives the left table everything and the
    // right one no width.
    const qreal split = r * bar.width();
    ExactPlacement::placeDrawingAt(m_leftTableView, QRectF(bar.x(), bar.bottom(), split, height));
    ExactPlacement::placeDrawingAt(m_rightTableView, QRectF(bar.x() + split, bar.bottom(), bar.width() - split, height));
}

void JSDropDownMenu::hideActionButtons()
{
    if (m_resetButton)
        m_resetButton->hide();
    if (m_confirmButton)
        m_confirmButton->hide();
}

// ---- titles after a choice ----

QString JSDropDownMenu::titleWithAnyRule(const JSIndexPath &indexPath) const
{
    // Choosing the "any" entry puts the column's own title back, so the bar still says what the
    // column filters.
    QString title = titleForRowAtIndexPath(indexPath);
    if (title == Strings::localized(QStringLiteral("any")) && m_dataSource)
        title = m_dataSource->menuTitleForColumn(const_cast<JSDropDownMenu *>(this), indexPath.column);
    return title;
}

void JSDropDownMenu::confiMenuWithSelectRow(qint64 row, qint64 leftOrRight)
{
    const qint64 c = m_currentSelectedMenudIndex;
    if (!validColumn(c))
        return;
    m_columns[size_t(c)].text = titleWithAnyRule(JSIndexPath(c, leftOrRight, m_leftSelectedRow, row));
    m_columns[size_t(c)].titleColor = kBlue;
    // The compound column collects several choices, so it shows a fixed label in place of the
    // row's text and stays open. Every other column closes on the first choice.
    if (c == numOfMenu() - 1 && isShouldShowActionButton) {
        m_columns[size_t(c)].text = Strings::localized(QStringLiteral("筛选"));
    } else {
        animateIdicator(m_leftTableView, m_rightTableView, c, false, [this] { m_show = false; });
        m_show = false;
        m_isShow = false;
    }
    // Comes last, since the indicator's place depends on the final text.
    showChosenTitle(m_columns[size_t(c)]);
}

// The grid's version. Its index path has -1 for the side and the left row, which a grid lacks, and
// the item's text is used as it is, without the "any" rule.
void JSDropDownMenu::confiMenuWithSelectRow(qint64 item)
{
    const qint64 c = m_currentSelectedMenudIndex;
    if (!validColumn(c))
        return;
    m_columns[size_t(c)].text = titleForRowAtIndexPath(JSIndexPath(c, -1, -1, item));
    m_columns[size_t(c)].titleColor = kBlue;
    animateIdicator(m_collectionView, c, false, [this] { m_show = false; });
    m_show = false;
    m_isShow = false;
    showChosenTitle(m_columns[size_t(c)]);
}

// Updates the title and leaves the panel open. The compound column is passed over because its
// label is fixed.
void JSDropDownMenu::changeTitleMenuWithSelectRow(qint64 row)
{
    const qint64 c = m_currentSelectedMenudIndex;
    if (!validColumn(c) || (c == numOfMenu() - 1 && isShouldShowActionButton))
        return;
    Column &column = m_columns[size_t(c)];
    column.text = titleWithAnyRule(JSIndexPath(c, 0, m_leftSelectedRow, row));
    refitTitle(column);
    column.titleColor = kBlue;
    update();
}

// ---- the compound filter ----

void JSDropDownMenu::clickClear()
{
    // Puts every choice back to 0 and keeps the list's length. The panel stays open, and the
    // delegate hears nothing until clickConfirm.
    std::fill(m_selectedIndexes.begin(), m_selectedIndexes.end(), 0);
    if (m_rightTableView)
        m_rightTableView->reloadData();
}

void JSDropDownMenu::clickConfirm()
{
    animateIdicator(m_leftTableView, m_rightTableView, m_currentSelectedMenudIndex, false, [this] { m_show = false; });
    m_show = false;
    m_isShow = false;
    update();
    // Copied first, because the delegate may set a new data source, which rebuilds
    // m_selectedIndexes. The menu already counts as closed when the delegate is called.
    const QList<qint64> choices = m_selectedIndexes;
    if (m_delegate && m_delegate->respondsToDidConfirmFilter())
        m_delegate->menuDidConfirmFilter(this, choices);
}

// ---- drawing and input ----

void JSDropDownMenu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    const qreal w = width();
    const qreal h = height();
    const qreal cw = columnWidth();
    const int n = int(m_columns.size());
    for (int i = 0; i < n; ++i) {
        const Column &c = m_columns[size_t(i)];
        p.fillRect(QRectF(cw * i, 0.5, cw, h - 1), c.background);
        const QRectF titleRect = columnTitleFrame(i);
        p.setFont(JSDropDownMenuPanels::titleFont());
        p.setPen(c.titleColor);
        // The extra 1 keeps a title that just fits from being elided through rounding.
        const QString shown = QFontMetricsF(JSDropDownMenuPanels::titleFont()).elidedText(c.text, Qt::ElideRight, titleRect.width() + 1);
        p.drawText(titleRect.adjusted(-1, -2, 1, 2), Qt::AlignCenter, shown);

        // Drawn about its own centre, pointing down at angle 0 and up at 180. Moving the origin to
        // indicatorCenter before rotating makes it turn in place, and save and restore keep that
        // transform away from the next column.
        QPainterPath triangle;
        triangle.moveTo(-4, -2.5);
        triangle.lineTo(4, -2.5);
        triangle.lineTo(0, 2.5);
        triangle.closeSubpath();
        p.save();
        p.translate(c.indicatorCenter);
        p.rotate(c.indicatorAngle);
        p.fillPath(triangle, c.indicatorFill);
        p.restore();

        if (i < n - 1)
            p.fillRect(QRectF(cw * (i + 1) - 0.5, 0, 1, h), separatorColor);
    }
    p.fillRect(QRectF(0, h - 0.5, w, 0.5), separatorColor);
    // The column that space or return would tap, while the person moves with the keyboard.
    if (hasFocus() && KeyboardFocus::isKeyboardMode() && m_focusColumn >= 0 && m_focusColumn < n)
        p.fillRect(QRectF(cw * m_focusColumn + 8, h - 3, cw - 16, 2), kBlue);
}

void JSDropDownMenu::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // Only remembered here: the release decides whether this was a tap.
        m_pressAt = event->position();
        m_pressed = true;
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void JSDropDownMenu::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        event->accept();
        const QPointF d = event->position() - m_pressAt;
        // A tap must end inside the bar and within 10 of the press on each axis: a move of (8, 9)
        // still counts, one of (11, 0) does not.
        if (rect().contains(event->position().toPoint()) && std::abs(d.x()) <= 10 && std::abs(d.y()) <= 10)
            menuTapped(event->position());
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void JSDropDownMenu::keyPressEvent(QKeyEvent *event)
{
    const qint64 n = numOfMenu();
    // With no columns there is nothing to move between, so the key goes to the base class.
    if (n <= 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        // The arrows move only the keyboard mark, stopping at either end; no panel opens until
        // space or return is pressed.
        m_focusColumn = std::max<qint64>(0, m_focusColumn - 1);
        break;
    case Qt::Key_Right:
        m_focusColumn = std::min<qint64>(n - 1, m_focusColumn + 1);
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Clamped because setDataSource may have left fewer columns than when m_focusColumn was
        // last set.
        tapMenu(std::clamp<qint64>(m_focusColumn, 0, n - 1));
        break;
    case Qt::Key_Escape:
        if (m_isShow)
            hideMenu();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    update();
    event->accept();
}
