#include "MeasuredLabelText.h"

#include "Util/ToolsUtil.h"

#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QList>

#include <tuple>

namespace {
int g_measurements = 0;

// A text's box in one font with some flags.
struct Measured
{
    QFont font;
    int flags;
    QSize size;
};

// What a label's size hint depends on besides its text, and the hint.
struct Hint
{
    QFont font;
    int alignment, wordWrap, margin, indent, frame, marginWidth, marginHeight, minimumWidth, minimumHeight;
    QSize hint;

    auto measured() const
    {
        return std::tie(font, alignment, wordWrap, margin, indent, frame, marginWidth, marginHeight, minimumWidth,
                        minimumHeight);
    }
};
} // namespace

namespace MeasuredLabelText {

QSize size(const QFont &font, const QString &text, int flags)
{
    // Kept for the program's life, never destroyed after the application's fonts are gone. Found by
    // the text, then the font compared as it is (a key spelled out from the font costs as much as a
    // short text's measuring).
    static auto &sizes = *new QHash<QString, QList<Measured>>;
    QList<Measured> &forText = sizes[text];
    for (const Measured &m : std::as_const(forText))
        if (m.flags == flags && m.font == font)
            return m.size;
    ++g_measurements;
    const QSize measured = QFontMetrics(font).boundingRect(0, 0, 2000, 2000, flags, text).size();
    forText.append({font, flags, measured});
    return measured;
}

qreal textRectWidth(const QFont &font, const QString &text, qreal width)
{
    return textRectSize(font, text, width).width();
}

QSizeF textRectSize(const QFont &font, const QString &text, qreal width)
{
    // Found as size() finds its boxes: by the text, then the font and width compared as they are.
    struct Rect
    {
        QFont font;
        qreal within;
        QSizeF measured;
    };
    static auto &rects = *new QHash<QString, QList<Rect>>;
    QList<Rect> &forText = rects[text];
    for (const Rect &r : std::as_const(forText))
        if (r.within == width && r.font == font)
            return r.measured;
    ++g_measurements;
    const QSizeF measured = ToolsUtil::getTextRect(text, QSizeF(width, 1e6), font).size();
    forText.append({font, width, measured});
    return measured;
}

QSize sizeHint(const QLabel &label)
{
    static auto &hints = *new QHash<QString, QList<Hint>>;
    const QMargins m = label.contentsMargins();
    Hint asked{label.font(), int(label.alignment()), label.wordWrap(), label.margin(), label.indent(),
               label.frameWidth(), m.left() + m.right(), m.top() + m.bottom(), label.minimumWidth(),
               label.minimumHeight(), {}};
    QList<Hint> &forText = hints[label.text()];
    for (const Hint &h : std::as_const(forText))
        if (h.measured() == asked.measured())
            return h.hint;
    ++g_measurements;
    asked.hint = label.sizeHint();
    forText.append(asked);
    return asked.hint;
}

int measurementsForTesting()
{
    return g_measurements;
}

} // namespace MeasuredLabelText
