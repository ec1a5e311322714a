#include "TableViewPrivate.h"

#include "AccessibleTraits.h"
#include "Animations.h"
#include "TableViewCell.h"
#include "ViewBackground.h"

#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>

#include <algorithm>
#include <utility>

// Deleting rows: the table is at its new state at once; pictures of what it was animate over it.

using TableViewLayout::roundPt;

namespace {

const QString kRowDeletionKey = QStringLiteral("rowDeletion");

} // namespace

void TableView::deleteRows(const QList<TableViewIndexPath> &indexPaths)
{
    // Pictures of the leaving rows, taken before the reload, fade out where they stood; the rows
    // below are drawn sliding up from their old places into the gaps over the same time. The table
    // itself is at its new state at once: counts, rows, touches and what screen readers find; the
    // pictures take no touches and are not rows.
    QList<std::pair<QPixmap, QRect>> pictures;
    std::vector<std::pair<qreal, qreal>> gaps; // each leaving row's top and height, before
    const int offsetBefore = contentOffset();
    if (Animations::enabled())
        for (const TableViewIndexPath &p : indexPaths) {
            if (TableViewCell *cell = d->visible.value(p, nullptr); cell && cell->isVisible())
                pictures.append({cell->grab(), cell->geometry()});
            if (const QRectF r = rectForRow(p); !r.isNull())
                gaps.emplace_back(r.top(), r.height());
        }
    reloadData();
    if (pictures.isEmpty())
        return;
    // A list scrolled back by its shortening has nothing to slide: its rows moved with the scroll.
    if (contentOffset() == offsetBefore)
        slideRowsUp(std::move(gaps));
    for (const auto &[picture, frame] : pictures) {
        auto *cover = new ImageView(viewport());
        AccessibleTraits::setDecorative(cover); // the row it shows is gone: nothing to read
        cover->setImage(picture);
        cover->setGeometry(frame);
        auto *effect = new QGraphicsOpacityEffect(cover);
        effect->setOpacity(1.0);
        cover->setGraphicsEffect(effect);
        cover->show();
        cover->raise();
        d->fading << cover;
    }
    // The rows below slide over the leaving ones, as they close the gap.
    if (d->sliding) {
        d->sliding->show();
        d->sliding->raise();
    }
    if (d->indexBar)
        d->indexBar->raise();
    const QList<QPointer<ImageView>> covers = d->fading;
    const QPointer<SlidingRowsCover> sliding = d->sliding;
    Animations::run(
        this, kRowDeletionKey, kRowAnimationMs,
        [covers, sliding](qreal t) {
            for (const QPointer<ImageView> &cover : covers)
                if (cover)
                    if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(cover->graphicsEffect()))
                        effect->setOpacity(1.0 - t);
            if (sliding)
                sliding->setProgress(t);
        },
        [this] { endRowDeletion(); }, QEasingCurve::InOutQuad);
}

void TableView::slideRowsUp(std::vector<std::pair<qreal, qreal>> gaps)
{
    if (gaps.empty())
        return;
    std::sort(gaps.begin(), gaps.end());
    // Content after the k-th gap stands, in the new layout, from where that gap now begins to where
    // the next one does, and came up by the heights of the gaps down to it.
    const qreal offset = contentOffset();
    const qreal coverTop = std::max<qreal>(0, gaps.front().first - offset);
    const int height = viewport()->height() - roundPt(coverTop);
    if (height <= 0)
        return;
    QList<SlidingRowsCover::Band> bands;
    qreal closed = 0;
    for (size_t k = 0; k < gaps.size(); ++k) {
        const qreal top = gaps[k].first - closed;
        closed += gaps[k].second;
        const qreal bottom = k + 1 < gaps.size() ? gaps[k + 1].first - closed : offset + coverTop + height;
        bands.append({top - offset - roundPt(coverTop), bottom - offset - roundPt(coverTop), closed});
    }
    const QRect frame(0, roundPt(coverTop), contentWidth(), height);
    const QPixmap after = viewport()->grab(frame);
    // The bare list behind the leaving rows' pictures hides the rows already at their new places.
    d->backdrop = ViewBackground::filledView(viewport(), viewport()->palette().color(viewport()->backgroundRole()));
    d->backdrop->setAttribute(Qt::WA_TransparentForMouseEvents);
    AccessibleTraits::setDecorative(d->backdrop);
    d->backdrop->setGeometry(frame);
    d->sliding = new SlidingRowsCover(after, bands, viewport());
    d->sliding->setGeometry(frame);
    d->backdrop->show();
    d->backdrop->raise();
}

QWidget *TableView::slidingRows() const
{
    return d->sliding;
}

bool TableView::isDeletingRows() const
{
    return !d->fading.isEmpty();
}

QList<QWidget *> TableView::fadingRows() const
{
    QList<QWidget *> out;
    for (const QPointer<ImageView> &cover : d->fading)
        if (cover)
            out << cover;
    return out;
}

void TableView::endRowDeletion()
{
    if (QVariantAnimation *running = Animations::running(this, kRowDeletionKey)) {
        running->disconnect();
        running->setObjectName(QString());
        running->stop();
    }
    const QList<QPointer<ImageView>> covers = std::exchange(d->fading, {});
    for (const QPointer<ImageView> &cover : covers) {
        if (!cover)
            continue;
        cover->hide();
        cover->deleteLater();
    }
    for (QPointer<QWidget> cover : {QPointer<QWidget>(std::exchange(d->sliding, nullptr)),
                                     std::exchange(d->backdrop, nullptr)}) {
        if (cover) {
            cover->hide();
            cover->deleteLater();
        }
    }
}
