/*
 * Sizes and places the wizard's labels, pictures and groups from the screen's width, keeping
 * fractional points where the widget can take them. Labels are measured from their font and text,
 * then centred by their measured width. A group's child remembers its place as a property, from
 * which it is put back whenever the group is placed. Both animations interpolate a frame from
 * where the widget stands at the call and apply it through the same placing functions.
 */
#include "NewFormStyle.h"

#include "ui/AnimatedImageView.h"
#include "ui/Fonts.h"
#include "ui/PlainLabel.h"
#include "ui/Screen.h"
#include "ui/ExactPlacement.h"
#include "View/ExactImageView.h"
#include "View/Form/PlacedLabel.h"
#include "View/RuleView.h"
#include "ui/Animations.h"

#include <QLabel>
#include <QPointer>

namespace NewFormStyle {

int screenWidth()
{
    return Screen::width();
}

int screenHeight()
{
    return Screen::height();
}

QSize stepSize()
{
    // A screen 667 points high gives 603; one lower than 64 gives 0, not a negative height.
    return QSize(screenWidth(), qMax(0, screenHeight() - 64));
}

qreal w375(qreal n)
{
    return n * screenWidth() / 375.0;
}

QLabel *label(const QString &text, qreal fontSize, const QColor &color, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(Fonts::systemFont(fontSize));
    // Drawn in its own text colour inside a button too: a label takes its parent's background role,
    // and inside a button that would draw it in the button's text colour.
    l->setForegroundRole(QPalette::WindowText);
    PlainLabel::setColor(l, color);
    // Comes after the font is set, because the size hint it resizes to depends on that font.
    setLabelText(l, text);
    return l;
}

void setLabelText(QLabel *label, const QString &text)
{
    label->setText(text);
    label->resize(label->sizeHint());
}

void centreX(QWidget *view, int parentWidth)
{
    // Needs the view's final width. The halving is in whole points: a view 100 wide in 375 goes to
    // 137, where placeCentred gives 137.5.
    view->move((parentWidth - view->width()) / 2, view->y());
}

PlacedLabel *placedLabel(const QString &text, qreal fontSize, const QColor &color, QWidget *parent)
{
    auto *l = new PlacedLabel(parent);
    l->setFont(Fonts::systemFont(fontSize));
    l->setTextColor(color);
    l->setPlainText(text);
    return l;
}

QSizeF placedSize(const PlacedLabel *label)
{
    // A label's hint lays the text out again, in its own way, for the same whole-point box: asked only
    // where the two ways part, for no text (a line's height all the same), spaces at either end, more
    // than one line, or runs in other fonts.
    const QString text = label->text();
    const AttributedString runs = label->runs();
    // The empty test stands first because front() and back() may not be called on an empty string.
    const bool plainLine = !text.isEmpty() && !text.front().isSpace() && !text.back().isSpace() && !label->wordWrap()
                           && !text.contains(u'\n') && !text.contains(QChar::LineSeparator)
                           && !text.contains(QChar::ParagraphSeparator) && runs.runs().isEmpty()
                           && runs.baseFont() == label->font();
    return plainLine ? label->naturalSize() : QSizeF(label->sizeHint());
}

void placeCentred(PlacedLabel *label, qreal top, int parentWidth)
{
    const QSizeF size = placedSize(label);
    label->setFrame(QRectF((parentWidth - size.width()) / 2.0, top, size.width(), size.height()));
}

QRectF playedPictureFrame(const QString &name, const QPointF &centre, qreal w)
{
    const QSizeF natural = AnimatedImageView::naturalSize(name);
    // A picture 200 by 100 on a step 414 wide becomes 110.4 by 55.2; centred on (207, 100), its
    // corner is at (151.8, 72.4).
    const QSizeF size(natural.width() / 2 * w / 375, natural.height() / 2 * w / 375);
    return QRectF(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height());
}

namespace {
const char *const kPlaceInGroup = "placeInGroup";

QRectF between(const QRectF &from, const QRectF &to, qreal t)
{
    // At t 0.25, an x going from 10 to 30 is 15; position and size move in step.
    return QRectF(from.x() + (to.x() - from.x()) * t, from.y() + (to.y() - from.y()) * t,
                  from.width() + (to.width() - from.width()) * t, from.height() + (to.height() - from.height()) * t);
}
} // namespace

void animatePlaced(PlacedLabel *label, const QRectF &frame, int durationMs, std::function<void()> done)
{
    // The label may be destroyed while the animation runs; the guarded pointer then turns null and
    // the step does nothing.
    QPointer<PlacedLabel> l(label);
    // A label with no exact frame of positive width and height starts from its widget geometry
    // instead.
    const QRectF from = label->frame().isValid() ? label->frame() : QRectF(label->geometry());
    Animations::animateValue(
        label, 0, 1, durationMs,
        [l, from, frame](qreal t) {
            if (l)
                l->setFrame(between(from, frame, t));
        },
        std::move(done));
}

void setPlaceInGroup(QWidget *child, const QRectF &place)
{
    // The place is stored without the group's shift, so putting the child back from it again and
    // again does not add the shifts up.
    child->setProperty(kPlaceInGroup, place);
    const QWidget *group = child->parentWidget();
    const QPointF shift = group ? ExactPlacement::drawnRect(group).topLeft() : QPointF();
    const QRectF at = place.translated(shift);
    if (auto *placed = qobject_cast<PlacedLabel *>(child))
        placed->setFrame(at);
    else if (auto *image = qobject_cast<ExactImageView *>(child))
        image->setOrigin(at.topLeft());
    else if (auto *rule = qobject_cast<RuleView *>(child))
        rule->setFrame(at);
    else
        child->setGeometry(at.toRect());
}

QRectF placeInGroup(const QWidget *child)
{
    const QRectF place = child->property(kPlaceInGroup).toRectF();
    // A child without a stored place, or with one of zero width and height, answers with its
    // current geometry.
    return place.isNull() ? QRectF(child->geometry()) : place;
}

void placeGroup(QWidget *group, const QRectF &frame)
{
    // The group moves first, since each child's shift is read from where the group is now drawn.
    // Direct children without a stored place are left alone.
    ExactPlacement::place(group, frame);
    for (QWidget *child : group->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child->property(kPlaceInGroup).isValid())
            setPlaceInGroup(child, placeInGroup(child));
}

QRectF groupFrame(const QWidget *group)
{
    return ExactPlacement::frame(group);
}

void animateGroup(QWidget *group, const QRectF &frame, int durationMs, std::function<void()> done)
{
    QPointer<QWidget> g(group);
    const QRectF from = groupFrame(group);
    Animations::animateValue(
        group, 0, 1, durationMs,
        [g, from, frame](qreal t) {
            // Placing the whole group at each step also refreshes its children's shifts, as the
            // frame's fraction changes along the way.
            if (g)
                placeGroup(g, between(from, frame, t));
        },
        std::move(done));
}

} // namespace NewFormStyle
