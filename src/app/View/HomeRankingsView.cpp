/*
 * Paints sections of headers and picture rows in a single widget and offers their parts as
 * numbered items to the keyboard, the pointer and screen readers. setSections flattens the
 * sections into m_items and makes the kept title lines and pictures beside it; item numbers hold
 * only until the next call. Places are not stored but worked out from the row height and the
 * view's width when asked for, so painting and accessibility share the same geometry. Presses end
 * in press(), which turns an item number into a signal.
 */
#include "HomeRankingsView.h"

#include "View/FillingPicture.h"
#include "ui/KeptTextLine.h"
#include "ui/PaintedItemInput.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

const QColor kBlue(0, 175, 240);
constexpr qreal kMarkerInset = 8;
constexpr qreal kMarkerWidth = 4;
constexpr int kTitleLeft = 10;
// Taken off the title's width, not its right edge: in a view 375 wide the title is 295 wide and
// runs from 10 to 305.
constexpr int kTitleRightGap = 80;
// "More": its button stands 30 in from the right edge, 50 wide (running past the edge), the arrow and
// the words side by side centred in it, then the words moved 80 to the left.
constexpr qreal kMoreButtonInset = 30;
constexpr qreal kMoreButtonWidth = 50;
constexpr qreal kMoreTitleShift = 80;

// Whole points, as the rows and headers of a table were placed.
int whole(qreal v)
{
    return int(std::lround(v));
}

} // namespace

// The row height and what the headers share are fixed here for the view's life; only the sections
// change later.
HomeRankingsView::HomeRankingsView(qreal rowHeight, const More &more, QWidget *parent)
    : QWidget(parent), m_rowHeight(rowHeight), m_more(more)
{
    // Measured once: every header places "more" and the arrow by them at each paint.
    const QFontMetricsF metrics(m_more.text.baseFont());
    m_moreSize = QSizeF(metrics.horizontalAdvance(m_more.text.string()), metrics.height());
    setFocusPolicy(Qt::StrongFocus);
    // The pointer and keys of a button per title and ranking; the "more" texts are passed over.
    m_input = new PaintedItemInput(this, this, [this](int index) { press(index); });
    // Item numbers index m_items directly here, so the input must ask only about items that exist.
    m_input->setPassedOver([this](int index) { return m_items[size_t(index)].kind == Kind::More; });
    m_input->setMovesUpAndDown(true);
    // It paints all of its ground.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Defined here, where FillingPicture and KeptTextLine are complete types; the header only declares
// them, and the unique_ptrs need the full types to delete them.
HomeRankingsView::~HomeRankingsView() = default;

// Sections of 3 and 2 rows give items 0 title, 1 "more", 2 to 4 rows, 5 title, 6 "more", 7 and 8
// rows, while m_firstPicture becomes 0 and 3. The order of m_items is the reading order.
void HomeRankingsView::setSections(const QList<Section> &sections)
{
    // Worked out before the lists are emptied: the first filling of a view that is not visible yet
    // is not reported as a change.
    const bool replaced = !m_items.empty() || isVisible();
    // Set before any picture is loaded, since the size callback below reaches the rows through
    // m_sections.
    m_sections = sections;
    m_items.clear();
    m_titleLines.clear();
    m_pictures.clear();
    m_firstPicture.clear();
    for (int s = 0; s < m_sections.size(); ++s) {
        m_items.push_back({Kind::Title, s, -1});
        m_titleLines.push_back(std::make_unique<KeptTextLine>());
        m_items.push_back({Kind::More, s, -1});
        m_firstPicture.push_back(int(m_pictures.size()));
        for (int r = 0; r < m_sections.at(s).rows.size(); ++r) {
            m_items.push_back({Kind::Row, s, r});
            auto picture = std::make_unique<FillingPicture>();
            // The picture itself stays where it is when its unique_ptr moves into the vector, so
            // this pointer remains good.
            FillingPicture *shown = picture.get();
            m_pictures.push_back(std::move(picture));
            // Only the row it fills is drawn again when it comes.
            shown->load(
                this, m_sections.at(s).rows.at(r).pictureAddress, [this, s, r] { return pictureRect(s, r).size(); },
                [this, s, r] { update(rowRect(s, r)); });
        }
    }
    // Item numbers from before may now mean other items, or none.
    m_input->reset(-1);
    if (replaced)
        paintedItemsChanged(this);
    update();
}

int HomeRankingsView::rowCount(int section) const
{
    // value() gives an empty section for a number out of range, so the count is then 0 and the row
    // checks built on it fail as well.
    return int(m_sections.value(section).rows.size());
}

QString HomeRankingsView::rowTitle(int section, int row) const
{
    return m_sections.value(section).rows.value(row).title;
}

// Sums the headers and rows above the section, unrounded. With rows 100 high and 3 in the first
// section, the second starts at 35.6 + 300 = 335.6. A number past the end gives the full height,
// which contentHeight relies on.
qreal HomeRankingsView::sectionTop(int section) const
{
    qreal y = 0;
    for (int s = 0; s < section && s < m_sections.size(); ++s)
        y += kHeaderHeight + m_sections.at(s).rows.size() * m_rowHeight;
    return y;
}

// The row is not checked, because rowRect also asks for the one after the last to find the last
// row's foot.
qreal HomeRankingsView::rowTop(int section, int row) const
{
    return sectionTop(section) + kHeaderHeight + row * m_rowHeight;
}

qreal HomeRankingsView::contentHeight() const
{
    return sectionTop(sectionCount());
}

QRect HomeRankingsView::headerRect(int section) const
{
    if (section < 0 || section >= sectionCount())
        return {};
    return QRect(0, whole(sectionTop(section)), width(), whole(kHeaderHeight));
}

// The height is the difference of two rounded edges, so neighbouring rows meet without a gap or an
// overlap. With rows 100.4 high, the first section's third row runs from 236 to 337 and is 101
// high, the ones before it 100.
QRect HomeRankingsView::rowRect(int section, int row) const
{
    if (row < 0 || row >= rowCount(section))
        return {};
    const int top = whole(rowTop(section, row));
    return QRect(0, top, width(), whole(rowTop(section, row + 1)) - top);
}

QRect HomeRankingsView::titleRect(int section) const
{
    const QRect header = headerRect(section);
    return header.isNull() ? QRect() : QRect(kTitleLeft, header.y(), width() - kTitleRightGap, header.height());
}

QRectF HomeRankingsView::markerFrame(int section) const
{
    const QRect header = headerRect(section);
    return header.isNull() ? QRectF()
                           : QRectF(0, header.y() + kMarkerInset, kMarkerWidth, kHeaderHeight - 2 * kMarkerInset);
}

// The arrow and the words are centred as a pair in the 50-wide button. In a view 375 wide, an
// arrow 8 wide and words 26 wide start at 345 + (50 - 34) / 2 = 353.
QRectF HomeRankingsView::arrowFrame(int section) const
{
    const QRect header = headerRect(section);
    if (header.isNull())
        return {};
    const QSizeF arrow = m_more.arrow.deviceIndependentSize();
    const qreal start = width() - kMoreButtonInset + (kMoreButtonWidth - arrow.width() - m_moreSize.width()) / 2;
    return QRectF(start, header.y() + (kHeaderHeight - arrow.height()) / 2, arrow.width(), arrow.height());
}

// Placed from the arrow's right edge: one that ends at 361 puts the words at 281. A null arrow
// picture gives a null frame, and then this one is null too.
QRectF HomeRankingsView::moreFrame(int section) const
{
    const QRectF arrow = arrowFrame(section);
    if (arrow.isNull())
        return {};
    return QRectF(arrow.right() - kMoreTitleShift, headerRect(section).y() + (kHeaderHeight - m_moreSize.height()) / 2,
                  m_moreSize.width(), m_moreSize.height());
}

// The height is rounded by itself and so is the same in each row, even where rowRect is a point
// higher: rows 100 high give 89.3, so 89.
QRect HomeRankingsView::pictureRect(int section, int row) const
{
    const QRect place = rowRect(section, row);
    if (place.isNull())
        return {};
    return QRect(kSideInset, place.y(), width() - 2 * kSideInset, whole(m_rowHeight - kPictureShortfall));
}

QPixmap HomeRankingsView::picture(int section, int row) const
{
    if (row < 0 || row >= rowCount(section))
        return {};
    // Pictures lie in one list across sections: with 3 rows in the first section, row 1 of the
    // second is picture 3 + 1 = 4.
    return m_pictures[size_t(m_firstPicture[size_t(section)] + row)]->picture();
}

int HomeRankingsView::titleItem(int section) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].kind == Kind::Title && m_items[i].section == section)
            return int(i);
    return -1;
}

int HomeRankingsView::rowItem(int section, int row) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].kind == Kind::Row && m_items[i].section == section && m_items[i].row == row)
            return int(i);
    return -1;
}

int HomeRankingsView::focusedItem() const
{
    return m_input->focusItem();
}

// ---------------------------------------------------------------- painting

void HomeRankingsView::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QRect dirty = event->rect();
    // The view is marked opaque, so Qt clears nothing beforehand and whatever is not filled here
    // would keep old pixels.
    p.fillRect(dirty, Qt::white);
    const qreal ratio = devicePixelRatio();
    const int focus = m_input->focusItem();
    // The title turns blue only while the view itself has the keyboard; the input may still
    // remember an item after the focus has left.
    const int focusedTitle =
        hasFocus() && focus >= 0 && m_items[size_t(focus)].kind == Kind::Title ? m_items[size_t(focus)].section : -1;
    for (int s = 0; s < sectionCount(); ++s) {
        if (headerRect(s).intersects(dirty)) {
            // Each part at its exact frame, as the views placed there drew them.
            p.fillRect(markerFrame(s), kBlue);
            p.setFont(m_more.titleFont);
            p.setPen(s == focusedTitle ? kBlue : QColor(Qt::black));
            m_titleLines[size_t(s)]->draw(p, titleRect(s), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                                          sectionTitle(s));
            // Saved so that the smoothing hints do not carry over to the pictures and the next
            // section's marker.
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            m_more.text.draw(&p, moreFrame(s), Qt::AlignLeft | Qt::AlignVCenter, 1);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawPixmap(arrowFrame(s), m_more.arrow, QRectF(m_more.arrow.rect()));
            p.restore();
        }
        for (int r = 0; r < rowCount(s); ++r) {
            // A picture that arrives updates just its own row, and this check keeps the others
            // from being drawn again.
            if (rowRect(s, r).intersects(dirty))
                m_pictures[size_t(m_firstPicture[size_t(s)] + r)]->draw(p, pictureRect(s, r), ratio);
        }
    }
}

// ---------------------------------------------------------------- pressing

void HomeRankingsView::press(int index)
{
    if (index < 0 || index >= paintedItemCount())
        return;
    // A copy, because a slot may call setSections, which empties m_items while the signal is still
    // being handled.
    const Item item = m_items[size_t(index)];
    if (item.kind == Kind::Title)
        emit sectionPressed(item.section);
    else if (item.kind == Kind::Row)
        emit rowPressed(item.section, item.row);
}

// ---------------------------------------------------------------- screen readers

QRect HomeRankingsView::paintedItemRect(int index) const
{
    if (index < 0 || index >= paintedItemCount())
        return {};
    const Item &item = m_items[size_t(index)];
    switch (item.kind) {
    case Kind::Title: return titleRect(item.section);
    // Rounded outwards, so that the whole points reported hold all of the text's frame.
    case Kind::More: return moreFrame(item.section).toAlignedRect();
    case Kind::Row: return rowRect(item.section, item.row);
    }
    return {};
}

QString HomeRankingsView::paintedItemName(int index) const
{
    if (index < 0 || index >= paintedItemCount())
        return {};
    const Item &item = m_items[size_t(index)];
    switch (item.kind) {
    // The spoken name of a title is its own field and may differ from the text drawn.
    case Kind::Title: return m_sections.at(item.section).titleName;
    case Kind::More: return m_more.text.string();
    case Kind::Row: return rowTitle(item.section, item.row);
    }
    return {};
}

QAccessible::Role HomeRankingsView::paintedItemRole(int index) const
{
    // A number out of range is treated like "more" and so ends as plain text.
    switch (index >= 0 && index < paintedItemCount() ? m_items[size_t(index)].kind : Kind::More) {
    case Kind::Title: return QAccessible::Button;
    case Kind::Row: return QAccessible::ListItem;
    case Kind::More: break;
    }
    return QAccessible::StaticText;
}

QStringList HomeRankingsView::paintedItemActions(int index) const
{
    if (index < 0 || index >= paintedItemCount() || m_items[size_t(index)].kind == Kind::More)
        return {};
    return {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::setFocusAction()};
}

void HomeRankingsView::doPaintedItemAction(int index, const QString &action)
{
    if (index < 0 || index >= paintedItemCount() || m_items[size_t(index)].kind == Kind::More)
        return;
    if (action == QAccessibleActionInterface::setFocusAction()) {
        // The view takes the keyboard first, since an item inside it shows as focused only while
        // the view has focus.
        setFocus(Qt::OtherFocusReason);
        m_input->moveFocus(index);
        return;
    }
    if (action != QAccessibleActionInterface::pressAction())
        return;
    // Answered at once and pressed right after, as a row's press was: the page it opens may take a
    // while to build, and a screen reader's call that waited for it would time out.
    const Item item = m_items[size_t(index)];
    // With the view as context, Qt drops the waiting call if the view is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this, item, index] {
            // The sections may have been replaced while the call waited. The press goes ahead only
            // if the number still stands for the same kind, section and row; the titles are not
            // compared.
            if (index < paintedItemCount() && m_items[size_t(index)].section == item.section
                && m_items[size_t(index)].row == item.row && m_items[size_t(index)].kind == item.kind)
                press(index);
        },
        Qt::QueuedConnection);
}
