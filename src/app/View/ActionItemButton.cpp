/*
 * Draws a row that paints its own text, while its icon, alert, alert icon and value are child
 * labels made when first needed. Setting a text, icon, alert or value runs layoutContent, which
 * works out m_textRect and the labels' positions; paintEvent then draws the text in that
 * rectangle. For a fractional frame there are two ways of moving the drawing: a row without child
 * labels shifts its own text, and partMade hands the move to ExactPlacement once the first label
 * appears.
 */
#include "ActionItemButton.h"

#include "foundation/Strings.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/PlainLabel.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QTransform>
#include <QtMath>

#include <cmath>

namespace {
constexpr int kSideInset = 52;   // right edge of the alert / value place, in from the row's right
constexpr int kAlertIconGap = 3; // between the alert icon and the alert text
constexpr int kIconTextGap = 13; // between the icon and the text
constexpr qreal kIconOffset = 6.5;
const QString kReferenceText = QStringLiteral("广东");

// Sized in logical units, so a 52-pixel picture with a device pixel ratio of 2 gives a label 26
// wide. The show() is needed because a child added to a visible parent stays hidden until shown.
QLabel *makeImageView(QWidget *parent, const QString &name)
{
    auto *view = new QLabel(parent);
    const QPixmap pix = Images::named(name);
    view->setPixmap(pix);
    view->resize(pix.deviceIndependentSize().toSize());
    view->show();
    return view;
}
} // namespace

const QColor ActionItemButton::kIdleTextColor(202, 200, 212);
const QColor ActionItemButton::kNoteColor(181, 181, 181);
const QColor ActionItemButton::kAlertColor(255, 0, 0);

ActionItemButton::ActionItemButton(QWidget *parent)
    : BaseCustomView(parent), m_textFont(Fonts::systemFont(18)), m_textColor(kIdleTextColor)
{
}

QString ActionItemButton::text() const
{
    return m_text;
}

void ActionItemButton::setText(const QString &text)
{
    m_text = text;
    layoutContent();
    updateAccessibleName();
    update();
}

// Only repaints: layoutContent measures in a fixed font of its own, so a new font moves neither
// the icon nor the text rectangle.
void ActionItemButton::setTextFont(const QFont &font)
{
    m_textFont = font;
    update();
}

void ActionItemButton::setTextColor(const QColor &color)
{
    if (color == m_textColor)
        return;
    m_textColor = color;
    update();
}

QColor ActionItemButton::textColor() const
{
    return m_textColor;
}

QRect ActionItemButton::textRect() const
{
    return m_textRect;
}

void ActionItemButton::paintEvent(QPaintEvent *)
{
    if (m_text.isEmpty())
        return;
    // As a plain label of one line draws it: left aligned, centred upright, left to right.
    QPainter painter(this);
    // Moved to the frame in whole device pixels, as the effect that moves a row with parts rounds it.
    const QPointF at = ExactPlacement::drawnRect(this).topLeft();
    const QTransform toDevice = painter.deviceTransform();
    const qreal sx = toDevice.m11() > 0 ? toDevice.m11() : 1.0;
    const qreal sy = toDevice.m22() > 0 ? toDevice.m22() : 1.0;
    // Rounds to the nearest device pixel: an offset of 0.5 stays 0.5 at scale 2 (one device pixel)
    // but becomes 1 at scale 1.
    painter.translate(std::floor(at.x() * sx + 0.5) / sx, std::floor(at.y() * sy + 0.5) / sy);
    painter.setFont(m_textFont);
    painter.setPen(QPen(m_textColor, painter.pen().widthF()));
    m_textLine.draw(painter, m_textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextForceLeftToRight, m_text);
}

QString ActionItemButton::iconName() const
{
    return m_iconName;
}

void ActionItemButton::placeAt(const QRectF &frame)
{
    m_movesOwnDrawing = !m_iconImage && !m_alertLabel && !m_alertImageView && !m_valueLabel;
    if (m_movesOwnDrawing)
        ExactPlacement::placeSelfMovedAt(this, frame);
    else
        ExactPlacement::placeDrawingAt(this, frame);
}

// Acts only for a row that has been moving its own text. Clearing the flag means that further
// parts find nothing left to do here.
void ActionItemButton::partMade()
{
    if (!m_movesOwnDrawing)
        return;
    m_movesOwnDrawing = false;
    // The same whole points, its parts now moved with its text.
    ExactPlacement::placeDrawingAt(this, ExactPlacement::frame(this));
}

void ActionItemButton::setIconName(const QString &name)
{
    m_iconName = name;
    m_iconImage = makeImageView(this, name);
    partMade();
    layoutContent();
}

bool ActionItemButton::isShouldShowError() const
{
    return m_showError;
}

// Shares m_alertLabel with setAlertText. Showing the error replaces a note's text and colour in
// the label but leaves m_alertText alone; turning it off hides the label with whatever it holds,
// so a note comes back only through another setAlertText call.
void ActionItemButton::setIsShouldShowError(bool show)
{
    m_showError = show;
    if (show) {
        ensureAlertLabel();
        m_alertLabel->setText(Strings::localized(QStringLiteral("action_alert_no_select")));
        PlainLabel::setColor(m_alertLabel, kAlertColor);
        m_alertLabel->show();
        if (!m_alertImageView) {
            m_alertImageView = makeImageView(this, QStringLiteral("errorred_icon26X"));
            partMade();
        }
        m_alertImageView->show();
    } else {
        if (m_alertLabel)
            m_alertLabel->hide();
        if (m_alertImageView)
            m_alertImageView->hide();
    }
    layoutContent();
    updateAccessibleName();
}

QString ActionItemButton::alertText() const
{
    return m_alertText;
}

void ActionItemButton::setAlertText(const QString &text)
{
    m_alertText = text;
    ensureAlertLabel();
    m_alertLabel->setText(text);
    PlainLabel::setColor(m_alertLabel, kNoteColor);
    m_alertLabel->show();
    layoutContent();
    updateAccessibleName();
}

QString ActionItemButton::valueText() const
{
    return m_valueText;
}

void ActionItemButton::setValueText(const QString &text)
{
    m_valueText = text;
    if (!m_valueLabel) {
        m_valueLabel = makeSideLabel();
        PlainLabel::setColor(m_valueLabel, kNoteColor);
    }
    m_valueLabel->setText(text);
    layoutContent();
    updateAccessibleName();
}

QLabel *ActionItemButton::iconImage() const { return m_iconImage; }
QLabel *ActionItemButton::alertLabel() const { return m_alertLabel; }
QLabel *ActionItemButton::alertImageView() const { return m_alertImageView; }
QLabel *ActionItemButton::valueLabel() const { return m_valueLabel; }

// partMade runs before the caller has stored the new pointer, which works because it tests only
// m_movesOwnDrawing.
QLabel *ActionItemButton::makeSideLabel()
{
    auto *label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);
    label->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 12));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->show();
    partMade();
    return label;
}

void ActionItemButton::ensureAlertLabel()
{
    if (!m_alertLabel)
        m_alertLabel = makeSideLabel();
}

void ActionItemButton::resizeEvent(QResizeEvent *event)
{
    BaseCustomView::resizeEvent(event);
    layoutContent();
}

// Run after the labels have their texts, since the side labels take their width from sizeHint().
void ActionItemButton::layoutContent()
{
    const int h = height();
    if (m_iconImage)
        m_iconImage->move(m_iconImage->x(), (h - m_iconImage->height()) / 2);
    // Tests for null, not empty: a text set to "" still places the icon, while a row never given a
    // text leaves the icon's x alone.
    if (!m_text.isNull()) { // the icon is centred with the text once there is one
        int left = 0;
        if (m_iconImage) {
            // A two-character text starts 6.5 right of the centre; longer texts shift left by half
            // their extra width, so the icon and text stay centred together.
            const QFontMetricsF fm(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 18));
            const qreal w = fm.horizontalAdvance(m_text);
            const qreal r = fm.horizontalAdvance(kReferenceText);
            // In a row 375 wide, a text as wide as the reference puts the icon's right edge at
            // 187.5 - 6.5 = 181 and the text at 194; a text 20 wider gives 171 and 184.
            const qreal iconRight = width() / 2.0 - (w - r) / 2 - kIconOffset;
            m_iconImage->move(qRound(iconRight) - m_iconImage->width(), m_iconImage->y());
            left = qRound(iconRight) + kIconTextGap;
        }
        m_textRect = QRect(left, 0, qMax(0, width() - left), h);
    }
    // Both labels end at one edge: in a row 375 wide it is 323, so a label 60 wide starts at 263.
    // The value is raised after the alert and lies over it where both are shown.
    const int sideRight = width() - kSideInset;
    for (QLabel *label : {m_alertLabel, m_valueLabel}) {
        if (!label)
            continue;
        const int w = label->sizeHint().width();
        label->setGeometry(sideRight - w, 0, w, h);
        label->raise();
    }
    if (m_alertImageView && m_alertLabel) {
        m_alertImageView->move(m_alertLabel->x() - kAlertIconGap - m_alertImageView->width(),
                               (h - m_alertImageView->height()) / 2);
        m_alertImageView->raise();
    }
}

// isVisibleTo(this) asks whether the label would show along with the row, so an alert counts even
// while the row itself is hidden. The label must be shown or hidden before this call.
void ActionItemButton::updateAccessibleName()
{
    QString name = m_text;
    if (m_alertLabel && m_alertLabel->isVisibleTo(this) && !m_alertLabel->text().isEmpty())
        name += QStringLiteral(", ") + m_alertLabel->text();
    setAccessibleName(name);
}
