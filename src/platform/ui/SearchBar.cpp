#include "SearchBar.h"

#include "AccessibleTraits.h"
#include "Fonts.h"
#include "PaintedItemInput.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace {

const QColor kFieldGround(238, 238, 238);
constexpr qreal kFieldRadius = 4;
constexpr int kFieldPadding = 6;
// Around the field and the cancel title, and between them.
constexpr int kSideMargin = 8;
constexpr int kTopMargin = 6;
constexpr int kGap = 8;

} // namespace

SearchBar::SearchBar(QWidget *parent)
    : SearchBar(QColor(0, 122, 255), parent)
{
}

SearchBar::SearchBar(const QColor &tint, QWidget *parent)
    : QWidget(parent), m_tint(tint), m_cancelFont(Fonts::systemFont(15))
{
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("searchField"));
    m_field->setFont(Fonts::systemFont(14));
    // The bar paints the field's rounded grey; the field draws only its text, inset as its padding.
    m_field->setFrame(false);
    m_field->setTextMargins(kFieldPadding, 0, kFieldPadding, 0);
    // The clear button is made with the first text: most opens of the bar show it empty until then.
    AccessibleTraits::enableClearButtonWithText(m_field);
    m_field->setMinimumHeight(28);
    applyTint();
    // The pointing hand only over the cancel title, as over the button it was.
    setMouseTracking(true);
    m_input = new PaintedItemInput(this, this, [this](int) { emit cancelButtonClicked(); });

    connect(m_field, &QLineEdit::textEdited, this, &SearchBar::textDidChange);
    connect(m_field, &QLineEdit::returnPressed, this, &SearchBar::searchButtonClicked);
}

QString SearchBar::text() const
{
    return m_field->text();
}

void SearchBar::setText(const QString &text)
{
    m_field->setText(text);
}

void SearchBar::setPlaceholder(const QString &placeholder)
{
    m_field->setPlaceholderText(placeholder);
    m_field->setAccessibleName(placeholder);
}

void SearchBar::setTintColor(const QColor &color)
{
    m_tint = color;
    applyTint();
}

void SearchBar::setCancelButtonTitle(const QString &title)
{
    if (title == m_cancelTitle)
        return;
    m_cancelTitle = title;
    m_cancelSize = QSize();
    if (m_showsCancel) {
        paintedItemsChanged(this);
        partsChanged();
    }
}

void SearchBar::setShowsCancelButton(bool shows)
{
    if (shows == m_showsCancel)
        return;
    // Hidden with the keyboard on it, the keyboard moves on, as it left a hidden button.
    const bool hadKeyboard = !shows && hasFocus();
    m_showsCancel = shows;
    // A stop of the keyboard only while it is shown.
    setFocusPolicy(shows ? Qt::TabFocus : Qt::NoFocus);
    if (shows)
        keepTabOrder();
    m_input->reset(shows ? 0 : -1);
    paintedItemsChanged(this);
    partsChanged();
    if (hadKeyboard)
        focusNextChild();
}

QRect SearchBar::cancelRect() const
{
    return m_showsCancel ? m_cancelRect : QRect();
}

bool SearchBar::cancelHasKeyboard() const
{
    return m_showsCancel && hasFocus() && m_input->focusItem() == 0;
}

QSize SearchBar::cancelSize() const
{
    // As large as its title, measured once per title (a button measures an empty title as "XXXX").
    if (!m_cancelSize.isValid()) {
        const QString shown = m_cancelTitle.isEmpty() ? QStringLiteral("XXXX") : m_cancelTitle;
        // In the font the title is drawn in: its own, filled in from the bar's.
        m_cancelSize = QFontMetrics(m_cancelFont.resolve(font())).size(Qt::TextShowMnemonic, shown);
    }
    return m_cancelSize;
}

QSize SearchBar::sizeHint() const
{
    if (m_hintHeight < 0) {
        int h = fieldHeight();
        if (m_showsCancel)
            h = std::max(h, cancelSize().height());
        m_hintHeight = h + 2 * kTopMargin;
    }
    return QSize(QWIDGETSIZE_MAX, m_hintHeight);
}

void SearchBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void SearchBar::partsChanged()
{
    m_hintHeight = -1;
    updateGeometry();
    layoutParts();
    update();
}

void SearchBar::layoutParts()
{
    // As a row of the two would place them, without a layout's machinery at every open: the field takes
    // the width the title leaves, each is as high as it asks (the row's height at most), centred on it.
    const QRect row = rect().adjusted(kSideMargin, kTopMargin, -kSideMargin, -kTopMargin);
    const auto centred = [&row](int x, int width, int height) {
        const int h = std::min(row.height(), height);
        return QRect(x, row.y() + (row.height() - h) / 2, width, h);
    };
    int fieldWidth = row.width();
    m_cancelRect = QRect();
    if (m_showsCancel) {
        const QSize title = cancelSize();
        fieldWidth = std::max(0, row.width() - kGap - title.width());
        m_cancelRect = centred(row.x() + fieldWidth + kGap, title.width(), title.height());
    }
    m_field->setGeometry(centred(row.x(), fieldWidth, fieldHeight()));
    if (m_input)
        m_input->placeKeyboardRing();
}

int SearchBar::fieldHeight() const
{
    // The field's font and margins are the bar's own, set once: measured once.
    if (m_fieldHeight < 0)
        m_fieldHeight = m_field->sizeHint().expandedTo(m_field->minimumSize()).height();
    return m_fieldHeight;
}

void SearchBar::keepTabOrder()
{
    // The bar comes before its field in the keyboard's chain, as it was made first and as a move into
    // another window takes them along: the cancel button it paints goes after the field. (Only a
    // stop of the keyboard is ordered: while the title is hidden this does nothing.)
    QWidget::setTabOrder(m_field, this);
}

void SearchBar::becomeFirstResponder()
{
    m_field->setFocus(Qt::OtherFocusReason);
}

void SearchBar::resignFirstResponder()
{
    m_field->clearFocus();
}

int SearchBar::paintedItemFocus() const
{
    return m_showsCancel ? m_input->focusItem() : -1;
}

QStringList SearchBar::paintedItemActions(int) const
{
    return {QAccessibleActionInterface::pressAction()};
}

void SearchBar::doPaintedItemAction(int index, const QString &action)
{
    if (index == 0 && m_showsCancel && action == QAccessibleActionInterface::pressAction())
        emit cancelButtonClicked();
}

bool SearchBar::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
        // Moved into another window, the bar's chain went along in the order it was made in.
        keepTabOrder();
        break;
    case QEvent::Leave:
        unsetCursor();
        break;
    case QEvent::FontChange:
        // The title's font is filled in from the bar's, and the field's from it.
        m_cancelSize = QSize();
        m_fieldHeight = -1;
        partsChanged();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void SearchBar::mouseMoveEvent(QMouseEvent *event)
{
    if (cancelRect().contains(event->position().toPoint()))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    QWidget::mouseMoveEvent(event);
}

void SearchBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kFieldGround);
    painter.drawRoundedRect(QRectF(m_field->geometry()), kFieldRadius, kFieldRadius);
    if (!m_showsCancel)
        return;
    // The title alone, in the tint, centred on its place: no bevel pressed or not.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setFont(m_cancelFont);
    painter.setPen(m_tint);
    painter.drawText(m_cancelRect, Qt::AlignCenter | Qt::TextShowMnemonic, m_cancelTitle);
    if (cancelHasKeyboard()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = m_cancelRect;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void SearchBar::applyTint()
{
    // Palettes, not style sheets: a sheet sends the field, and every polish, paint and size hint of
    // its, through the style-sheet machinery.
    QPalette field = m_field->palette();
    field.setColor(QPalette::Base, Qt::transparent);
    field.setColor(QPalette::Highlight, m_tint);
    m_field->setPalette(field);
    if (m_showsCancel)
        update(m_cancelRect);
}
