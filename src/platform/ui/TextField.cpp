#include "TextField.h"

#include "AccessibleTraits.h"
#include "PaintedCaret.h"

#include <QPainter>
#include <QProxyStyle>

namespace {

// Keeps every look of the style but the caret, which the field paints itself.
class NoCaretStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_TextCursorWidth)
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

TextField::TextField(QWidget *parent)
    : QLineEdit(parent)
{
    m_caret = new PaintedCaret(this, this);
    auto *noCaret = new NoCaretStyle;
    noCaret->setParent(this);
    setStyle(noCaret);
    // A move or an edit shows the caret at once and starts its blink over, as the line edit does.
    connect(this, &QLineEdit::cursorPositionChanged, m_caret, &PaintedCaret::restart);
    connect(this, &QLineEdit::textChanged, m_caret, &PaintedCaret::restart);
}

QColor TextField::caretColor() const
{
    return m_caret->color();
}

void TextField::setCaretColor(const QColor &color)
{
    m_caret->setColor(color);
}

QRectF TextField::caretRect() const
{
    if (isReadOnly())
        return {};
    // The line edit's cursor box reaches 5 left of the caret and one below the line.
    const QRect box = cursorRect();
    return m_caret->rectAt(box.x() + 5, box.y(), box.height() - 1);
}

void TextField::setClearButtonWhileEditing()
{
    m_clearWhileEditing = true;
    showClearButton();
}

void TextField::showClearButton()
{
    if (!m_clearWhileEditing)
        return;
    // The line edit shows its button whenever there is text: out of edit it has none.
    if (isClearButtonEnabled() == hasFocus())
        return;
    if (hasFocus())
        AccessibleTraits::enableClearButton(this);
    else
        setClearButtonEnabled(false);
}

void TextField::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    showClearButton();
    m_caret->restart();
}

void TextField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    showClearButton();
    m_caret->restart();
}

void TextField::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    QPainter p(this);
    m_caret->paint(&p, caretRect());
}
