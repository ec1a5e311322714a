#include "TextField.h"

#include "AccessibleTraits.h"

#include <QGuiApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleHints>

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
    m_caretWidth = qMax(1, style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this));
    auto *noCaret = new NoCaretStyle;
    noCaret->setParent(this);
    setStyle(noCaret);
    connect(&m_blink, &QTimer::timeout, this, [this] {
        m_caretShown = !m_caretShown;
        update(cursorRect());
    });
    // A move or an edit shows the caret at once and starts its blink over, as the line edit does.
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] { restartBlink(); });
    connect(this, &QLineEdit::textChanged, this, [this] { restartBlink(); });
}

void TextField::setCaretColor(const QColor &color)
{
    m_caretColor = color;
    update(cursorRect());
}

QRectF TextField::caretRect() const
{
    if (!m_caretShown || !hasFocus() || isReadOnly())
        return {};
    // The line edit's cursor box reaches 5 left of the caret and one below the line.
    const QRect box = cursorRect();
    return QRectF(box.x() + 5, box.y(), m_caretWidth, box.height() - 1);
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

void TextField::restartBlink()
{
    const bool focused = hasFocus();
    m_caretShown = focused;
    const int period = QGuiApplication::styleHints()->cursorFlashTime();
    if (focused && period > 0)
        m_blink.start(period / 2);
    else
        m_blink.stop();
    update();
}

void TextField::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    showClearButton();
    restartBlink();
}

void TextField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    showClearButton();
    restartBlink();
}

void TextField::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    const QRectF caret = caretRect();
    if (caret.isEmpty())
        return;
    QPainter p(this);
    p.fillRect(caret, m_caretColor);
}
