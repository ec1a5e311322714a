#include "AttributedString.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHashFunctions>
#include <QPainter>
#include <QSet>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <memory>
#include <limits>
#include <vector>

namespace {

constexpr qreal kUnbounded = 1.0e6;
// Layouts kept per text: its measuring and its drawing, and one more.
constexpr int kKeptLayouts = 3;

// Stretch formats kept: more than the styles of the texts on any one screen.
constexpr size_t kKeptFormats = 24;

quint64 g_layoutsMade = 0;

} // namespace

struct AttributedString::Laid
{
    std::unique_ptr<QTextLayout> layout;
    qreal height = 0;
    qreal width = 0;
    int lines = 0;
};

AttributedString::AttributedString(const QString &text, const QFont &font, const QColor &color)
    : m_text(text), m_font(font), m_color(color)
{
}

bool AttributedString::clamp(int &start, int &length) const
{
    if (start < 0) // a range that was not found
        return false;
    const int size = int(m_text.size());
    if (start >= size || length <= 0)
        return false;
    length = std::min(length, size - start);
    return length > 0;
}

AttributedString::Run &AttributedString::addRun(int start, int length)
{
    m_layouts.clear();
    Run run;
    run.start = start;
    run.length = length;
    m_runs.append(run);
    return m_runs.last();
}

bool AttributedString::setFont(const QFont &font, int start, int length)
{
    if (!clamp(start, length))
        return false;
    addRun(start, length).font = font;
    return true;
}

bool AttributedString::setColor(const QColor &color, int start, int length)
{
    if (!clamp(start, length))
        return false;
    addRun(start, length).color = color;
    return true;
}

bool AttributedString::setBackground(const QColor &color, int start, int length)
{
    if (!clamp(start, length))
        return false;
    addRun(start, length).background = color;
    return true;
}

bool AttributedString::setLink(const QString &link, int start, int length)
{
    if (!clamp(start, length))
        return false;
    addRun(start, length).link = link;
    return true;
}

bool AttributedString::setFontOf(const QFont &font, const QString &part)
{
    if (part.isEmpty())
        return false;
    const int at = int(m_text.indexOf(part));
    return at >= 0 && setFont(font, at, int(part.size()));
}

bool AttributedString::setColorOf(const QColor &color, const QString &part)
{
    if (part.isEmpty())
        return false;
    const int at = int(m_text.indexOf(part));
    return at >= 0 && setColor(color, at, int(part.size()));
}

void AttributedString::append(const QString &text, const std::optional<QFont> &font, const std::optional<QColor> &color,
                              const std::optional<QColor> &background, const QString &link)
{
    m_layouts.clear();
    const int start = int(m_text.size());
    m_text += text;
    if (text.isEmpty() || (!font && !color && !background && link.isEmpty()))
        return;
    Run &run = addRun(start, int(text.size()));
    run.font = font;
    run.color = color;
    run.background = background;
    run.link = link;
}

QFont AttributedString::fontAt(int position) const
{
    QFont font = m_font;
    for (const Run &r : m_runs)
        if (r.font && position >= r.start && position < r.start + r.length)
            font = *r.font;
    return font;
}

QColor AttributedString::colorAt(int position) const
{
    QColor color = m_color;
    for (const Run &r : m_runs)
        if (r.color && position >= r.start && position < r.start + r.length)
            color = *r.color;
    return color;
}

std::optional<QColor> AttributedString::backgroundAt(int position) const
{
    std::optional<QColor> color;
    for (const Run &r : m_runs)
        if (r.background && position >= r.start && position < r.start + r.length)
            color = r.background;
    return color;
}

QString AttributedString::linkAt(int position) const
{
    QString link;
    for (const Run &r : m_runs)
        if (!r.link.isEmpty() && position >= r.start && position < r.start + r.length)
            link = r.link;
    return link;
}

namespace {

// The format of a stretch in a resolved style, made once for the latest styles of this thread: a
// whole font set on a format costs a search and an insertion for each of its properties, and the
// texts of a screen share a handful of styles. A kept format is handed out shared, its measure for
// the layouts' format tables made once too.
QTextCharFormat formatFor(const QFont &font, const QColor &color, const std::optional<QColor> &background)
{
    struct Kept
    {
        QFont font;
        QColor color;
        std::optional<QColor> background;
        QTextCharFormat format;
    };
    thread_local std::vector<Kept> kept;
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (it->color == color && it->background == background && it->font == font) {
            std::rotate(kept.begin(), it, it + 1); // the latest first
            return kept.front().format;
        }
    }
    QTextCharFormat format;
    format.setFont(font);
    format.setForeground(color);
    if (background)
        format.setBackground(*background);
    if (kept.size() >= kKeptFormats)
        kept.pop_back();
    kept.insert(kept.begin(), Kept{font, color, background, format});
    return format;
}

// Lays the text out in lines of the width (<= 0: no wrapping), keeping at most maxLines. Lines are
// laid out left-aligned; the alignment is the text option's when drawn.
AttributedString::Laid layOut(const AttributedString &s, qreal width, int maxLines)
{
    ++g_layoutsMade;
    AttributedString::Laid laid;
    QString text = s.string();
    text.replace(u'\n', QChar::LineSeparator); // same length: the ranges stay put
    laid.layout = std::make_unique<QTextLayout>(text, s.baseFont());

    // Non-overlapping segments, each with its resolved style.
    QList<int> cuts{0, int(text.size())};
    for (const AttributedString::Run &r : s.runs()) {
        cuts.append(r.start);
        cuts.append(r.start + r.length);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    QList<QTextLayout::FormatRange> formats;
    for (int i = 0; i + 1 < cuts.size(); ++i) {
        const int from = cuts[i], to = cuts[i + 1];
        if (to <= from)
            continue;
        QTextLayout::FormatRange range;
        range.start = from;
        range.length = to - from;
        range.format = formatFor(s.fontAt(from), s.colorAt(from), s.backgroundAt(from));
        formats.append(range);
    }
    laid.layout->setFormats(formats);

    QTextOption option;
    option.setWrapMode(width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setAlignment(Qt::AlignLeft);
    laid.layout->setTextOption(option);
    laid.layout->setCacheEnabled(true);

    const qreal lineWidth = width > 0 ? width : kUnbounded;
    laid.layout->beginLayout();
    qreal y = 0;
    while (true) {
        if (maxLines > 0 && laid.lines >= maxLines)
            break;
        QTextLine line = laid.layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, y));
        y += line.height();
        laid.width = std::max(laid.width, line.naturalTextWidth());
        ++laid.lines;
    }
    laid.layout->endLayout();
    laid.height = y;
    return laid;
}

} // namespace

namespace {

// The texts that show on a screen are often made anew for every paint or every row (a count's
// line, a row's title), each time with the same runs: the last layouts made are kept for all texts,
// so that an equal text at the same width is shaped once, not at every paint of every copy.
class SharedLayouts
{
public:
    static std::shared_ptr<const AttributedString::Laid> get(const AttributedString &s, qreal width, int maxLines)
    {
        // Layouts belong to the thread that made them; the screens' texts are all the main thread's.
        QCoreApplication *app = QCoreApplication::instance();
        if (!app || QThread::currentThread() != app->thread())
            return std::make_shared<const AttributedString::Laid>(layOut(s, width, maxLines));
        std::vector<Kept> &kept = all();
        const size_t key = keyOf(s, width, maxLines);
        for (auto it = kept.begin(); it != kept.end(); ++it) {
            if (it->key == key && it->width == width && it->maxLines == maxLines && sameLook(it->text, s)) {
                std::rotate(kept.begin(), it, it + 1); // the latest first
                return kept.front().laid;
            }
        }
        if (kept.size() >= kKeptShared)
            kept.pop_back();
        AttributedString text = s;
        text.setBaseColor(s.baseColor()); // lets go of the layouts the copy shares with s
        kept.insert(kept.begin(), Kept{key, width, maxLines, std::move(text),
                                       std::make_shared<const AttributedString::Laid>(layOut(s, width, maxLines))});
        return kept.front().laid;
    }

    static void clear() { all().clear(); }

private:
    static constexpr size_t kKeptShared = 64;

    struct Kept
    {
        size_t key = 0;
        qreal width = 0;
        int maxLines = 0;
        AttributedString text; // without layouts of its own
        std::shared_ptr<const AttributedString::Laid> laid;
    };

    static std::vector<Kept> &all()
    {
        static std::vector<Kept> kept;
        return kept;
    }

    static size_t keyOf(const AttributedString &s, qreal width, int maxLines)
    {
        return qHashMulti(0, s.string(), s.baseFont(), s.baseColor().rgba(), width, maxLines, s.runs().size());
    }

    // Everything a layout is made from: the text, its base style and its runs.
    static bool sameLook(const AttributedString &a, const AttributedString &b)
    {
        if (a.string() != b.string() || a.baseFont() != b.baseFont() || a.baseColor() != b.baseColor())
            return false;
        const QList<AttributedString::Run> &x = a.runs();
        const QList<AttributedString::Run> &y = b.runs();
        if (x.size() != y.size())
            return false;
        for (qsizetype i = 0; i < x.size(); ++i) {
            if (x[i].start != y[i].start || x[i].length != y[i].length || x[i].font != y[i].font ||
                x[i].color != y[i].color || x[i].background != y[i].background || x[i].link != y[i].link)
                return false;
        }
        return true;
    }
};

} // namespace

struct AttributedString::Layouts::Entry
{
    qreal width = 0;
    int maxLines = 0;
    std::shared_ptr<const Laid> laid;

    // Whether this layout is the one a request for that many lines would make: the same lines when
    // the text ended before the limit it was laid out with.
    bool serves(qreal w, int lines) const
    {
        if (w != width)
            return false;
        if (lines == maxLines)
            return true;
        const bool whole = maxLines == 0 || laid->lines < maxLines;
        return whole && (lines == 0 || lines >= laid->lines);
    }
};

AttributedString::Layouts::Layouts() = default;
AttributedString::Layouts::Layouts(const Layouts &) = default;
AttributedString::Layouts::Layouts(Layouts &&) noexcept = default;
AttributedString::Layouts &AttributedString::Layouts::operator=(const Layouts &) = default;
AttributedString::Layouts &AttributedString::Layouts::operator=(Layouts &&) noexcept = default;
AttributedString::Layouts::~Layouts() = default;

void AttributedString::Layouts::clear()
{
    // Only this string lets go: copies that have not changed keep using the layouts.
    m_entries.reset();
}

const AttributedString::Laid &AttributedString::Layouts::get(const AttributedString &s, qreal width, int maxLines)
{
    width = std::max<qreal>(width, 0);
    if (!m_entries)
        m_entries = std::make_shared<std::vector<Entry>>();
    auto &entries = *m_entries;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->serves(width, maxLines)) {
            std::rotate(entries.begin(), it, it + 1); // the latest first
            return *entries.front().laid;
        }
    }
    if (entries.size() >= kKeptLayouts)
        entries.pop_back();
    entries.insert(entries.begin(), Entry{width, maxLines, SharedLayouts::get(s, width, maxLines)});
    return *entries.front().laid;
}

void AttributedString::forgetSharedLayouts()
{
    SharedLayouts::clear();
}

quint64 AttributedString::layoutsMade()
{
    return g_layoutsMade;
}

QSizeF AttributedString::sizeForWidth(qreal width, int maxLines) const
{
    if (m_text.isEmpty())
        return QSizeF(0, 0);
    const Laid &laid = laidOut(width, maxLines);
    return QSizeF(std::ceil(laid.width), std::ceil(laid.height));
}

namespace {

// Where the laid-out block starts inside the rectangle.
QPointF blockOrigin(const AttributedString::Laid &laid, const QRectF &rect, Qt::Alignment alignment, bool wrapped)
{
    qreal x = rect.left();
    if (!wrapped) {
        // Lines were laid out in an unbounded width: place the natural width ourselves.
        if (alignment & Qt::AlignHCenter)
            x += (rect.width() - laid.width) / 2;
        else if (alignment & Qt::AlignRight)
            x += rect.width() - laid.width;
    }
    qreal y = rect.top();
    if (alignment & Qt::AlignVCenter)
        y += (rect.height() - laid.height) / 2;
    else if (alignment & Qt::AlignBottom)
        y += rect.height() - laid.height;
    return QPointF(x, y);
}

void setAlignment(QTextLayout &layout, Qt::Alignment alignment)
{
    QTextOption option = layout.textOption();
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    if (option.alignment() != horizontal) {
        option.setAlignment(horizontal);
        layout.setTextOption(option);
    }
}

} // namespace

const AttributedString::Laid &AttributedString::placed(const QRectF &rect, Qt::Alignment alignment, int maxLines, QPointF &origin) const
{
    // A text whose one line fits is placed from its unbounded layout (the one its measuring made),
    // as the wrapped layout would align it.
    const Laid &one = laidOut(0, maxLines);
    if (one.lines == 1 && one.width <= rect.width()) {
        setAlignment(*one.layout, Qt::AlignLeft);
        origin = blockOrigin(one, rect, alignment, false);
        return one;
    }
    // Keep only the lines that fit the rectangle's height.
    const Laid *laid = &laidOut(rect.width(), maxLines);
    int fit = 0;
    for (int i = 0; i < laid->layout->lineCount(); ++i) {
        const QTextLine line = laid->layout->lineAt(i);
        if (fit > 0 && line.y() + line.height() > rect.height() + 0.5)
            break;
        ++fit;
    }
    if (fit < laid->lines)
        laid = &laidOut(rect.width(), fit);
    setAlignment(*laid->layout, alignment);
    origin = blockOrigin(*laid, rect, alignment, true);
    return *laid;
}

void AttributedString::draw(QPainter *painter, const QRectF &rect, Qt::Alignment alignment, int maxLines) const
{
    if (m_text.isEmpty() || rect.width() <= 0)
        return;
    QPointF origin;
    const Laid &laid = placed(rect, alignment, maxLines, origin);
    // Not clipped: a line taller than the rectangle overflows it evenly, as a label's text does.
    laid.layout->draw(painter, origin);
}

int AttributedString::characterAt(const QPointF &point, const QRectF &rect, Qt::Alignment alignment, int maxLines) const
{
    if (m_text.isEmpty() || rect.width() <= 0)
        return -1;
    QPointF origin;
    const Laid &laid = placed(rect, alignment, maxLines, origin);
    const QPointF local = point - origin;
    for (int i = 0; i < laid.layout->lineCount(); ++i) {
        const QTextLine line = laid.layout->lineAt(i);
        if (local.y() < line.y() || local.y() >= line.y() + line.height())
            continue;
        const qreal left = line.cursorToX(line.textStart());
        const qreal right = line.cursorToX(line.textStart() + line.textLength());
        if (local.x() < std::min(left, right) || local.x() > std::max(left, right))
            return -1;
        const int pos = line.xToCursor(local.x(), QTextLine::CursorOnCharacter);
        return pos < int(m_text.size()) ? pos : -1;
    }
    return -1;
}

AttributedString AttributedString::elided(qreal width) const
{
    if (m_text.isEmpty())
        return *this;
    const Laid &laid = laidOut(0, 1);
    setAlignment(*laid.layout, Qt::AlignLeft);
    const QTextLine line = laid.layout->lineAt(0);
    if (line.textLength() == int(m_text.size()) && line.naturalTextWidth() <= width)
        return *this;
    const QString ellipsis(QChar(0x2026));
    // The longest head that leaves room for the ellipsis in the style it takes there.
    int keep = line.xToCursor(width, QTextLine::CursorBetweenCharacters);
    while (keep > 0) {
        const qreal room = width - QFontMetricsF(fontAt(keep - 1)).horizontalAdvance(ellipsis);
        if (line.cursorToX(keep) <= room)
            break;
        --keep;
    }
    AttributedString out(m_text.left(keep), m_font, m_color);
    for (const Run &r : m_runs) {
        const int length = std::min(r.start + r.length, keep) - r.start;
        if (length > 0) {
            Run &run = out.addRun(r.start, length);
            run = r;
            run.length = length;
        }
    }
    const int last = std::max(0, keep - 1);
    out.append(ellipsis, fontAt(last), colorAt(last), backgroundAt(last), linkAt(last));
    return out;
}
