#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QTextOption>

#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QRectF;

// A text with styled runs: a base font and colour, and ranges that take another font, colour,
// background or link. A later run wins where runs overlap. Ranges are clamped to the text: a start
// before 0 or a length past the end is cut, an empty or not-found range (start -1) changes nothing.
// It measures and draws itself with Qt's text layout, wrapping at word boundaries.
class AttributedString
{
public:
    struct Run
    {
        int start = 0;
        int length = 0;
        std::optional<QFont> font;
        std::optional<QColor> color;
        std::optional<QColor> background;
        QString link;
    };

    AttributedString() = default;
    AttributedString(const QString &text, const QFont &font, const QColor &color = Qt::black);

    const QString &string() const { return m_text; }
    int length() const { return int(m_text.size()); }
    QFont baseFont() const { return m_font; }
    QColor baseColor() const { return m_color; }
    void setBaseFont(const QFont &font) { m_font = font; m_layouts.clear(); }
    void setBaseColor(const QColor &color) { m_color = color; m_layouts.clear(); }

    // Each returns false when the clamped range is empty (nothing changed).
    bool setFont(const QFont &font, int start, int length);
    bool setColor(const QColor &color, int start, int length);
    bool setBackground(const QColor &color, int start, int length);
    bool setLink(const QString &link, int start, int length);
    // Styles the first occurrence of the text; false when it does not occur.
    bool setFontOf(const QFont &font, const QString &part);
    bool setColorOf(const QColor &color, const QString &part);

    // Appends text in a style of its own (absent: the base style).
    void append(const QString &text, const std::optional<QFont> &font = std::nullopt,
                const std::optional<QColor> &color = std::nullopt, const std::optional<QColor> &background = std::nullopt,
                const QString &link = {});

    const QList<Run> &runs() const { return m_runs; }

    // The resolved style of one character (base style outside the text).
    QFont fontAt(int position) const;
    QColor colorAt(int position) const;
    std::optional<QColor> backgroundAt(int position) const;
    QString linkAt(int position) const;

    // Size of the text laid out at that width (<= 0: one line per paragraph, no wrapping); at most
    // maxLines lines when maxLines > 0.
    QSizeF sizeForWidth(qreal width, int maxLines = 0) const;
    // Draws into the rectangle, wrapping at its width; alignment picks the horizontal placement of
    // each line and the vertical placement of the block. Lines past maxLines or the bottom are left out.
    void draw(QPainter *painter, const QRectF &rect, Qt::Alignment alignment, int maxLines = 0) const;
    // The character under a point of a text drawn that way; -1 when none.
    int characterAt(const QPointF &point, const QRectF &rect, Qt::Alignment alignment, int maxLines = 0) const;

    // The text on one line no wider than width: unchanged when it fits, otherwise cut at the tail with
    // "…" in the style of the last character kept. Runs keep their places (cut at the end).
    AttributedString elided(qreal width) const;

    // How many layouts texts have been given so far, in this program (tests: a text measured and
    // then drawn, or a copy of it drawn, is not laid out again).
    static quint64 layoutsMade();
    // Texts of the same content, style and width share their layouts, the latest few kept for all
    // texts; tests that count layouts start from none kept.
    static void forgetSharedLayouts();

    struct Laid;

private:
    // The last few layouts made, so that a text measured and then drawn, or drawn again, is shaped
    // once. A copy shares them with its original while both stay as they were (a label hands out
    // copies of its text to be measured); any change to the text or its runs drops them from the
    // string changed, not from the others.
    class Layouts
    {
    public:
        Layouts();
        Layouts(const Layouts &);
        Layouts(Layouts &&) noexcept;
        Layouts &operator=(const Layouts &);
        Layouts &operator=(Layouts &&) noexcept;
        ~Layouts();
        void clear();
        // The text laid out at that width (<= 0: unbounded) in at most maxLines lines (0: all).
        const Laid &get(const AttributedString &s, qreal width, int maxLines);

    private:
        struct Entry;
        std::shared_ptr<std::vector<Entry>> m_entries;
    };

    bool clamp(int &start, int &length) const;
    Run &addRun(int start, int length);
    const Laid &laidOut(qreal width, int maxLines) const { return m_layouts.get(*this, width, maxLines); }
    // The layout a draw into rect uses, and where its block starts.
    const Laid &placed(const QRectF &rect, Qt::Alignment alignment, int maxLines, QPointF &origin) const;

    QString m_text;
    QFont m_font;
    QColor m_color = Qt::black;
    QList<Run> m_runs;
    mutable Layouts m_layouts;
};
