#pragma once

#include "ui/CellNode.h"
#include "ui/PaintedItems.h"

#include <QColor>
#include <QList>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <vector>

class QPushButton;
class QTextLayout;

// The insight row of the school-major page: four one-line verdicts with an icon each, on admission
// (how hard to get in), prospect (salary outlook), intention (the pair against the student's intent
// filter) and character (the major against the personality type). Without a type the last line
// links to the test. The row paints the icons and the lines itself; screen readers reach each icon
// as the verdict it shows, then its line as text.
class SchMajInsightCellNode : public CellNode, public PaintedItemSource
{
    Q_OBJECT

public:
    static constexpr qreal kHeight = 145;
    static const QColor kTextColor;  // grey
    static const QColor kGoodColor;  // blue level word
    static const QColor kBadColor;   // red
    static const QColor kLinkColor;

    enum class Verdict { None, Good, Bad, Any };
    struct Run
    {
        int start = 0;
        int length = 0;
        QColor colour;
        bool underline = false;
        bool operator==(const Run &) const = default;
    };
    // One line as it shows: the title and verdict text, its icon, and the coloured runs over a grey
    // text (the whole text red for a bad verdict).
    struct Line
    {
        QString text;
        QString icon;
        Verdict verdict = Verdict::None;
        QList<Run> runs;
        bool isTestLink = false;
    };

    // The four lines for an insight dictionary (or none), a recommendation filter and a stored type.
    static QList<Line> linesFor(const std::optional<QVariantMap> &dict, const QVariantMap &filter, const QString &cpResult);
    // The number of intent conditions set in a filter, 0 to 9.
    static int calcTargetCount(const QVariantMap &filter);

    // Reads the stored filter and personality type as they are now.
    static SchMajInsightCellNode *initWithParamDict(const std::optional<QVariantMap> &dict);
    ~SchMajInsightCellNode() override;

    QSizeF calculateSizeThatFits(qreal width) const override;
    QList<Line> lines() const { return m_lines; }
    // Where a line's icon is painted, in the row's points.
    static QRectF iconRect(int index);
    // The box a line's text is drawn in, in the row's points: 17 high so that no face's line is cut,
    // on the same middle as a 15-high line.
    QRect lineRect(int index) const;
    // A line's icon as screen readers name it: the verdict it shows.
    static QString iconName(const Line &line);
    // Over the character line when it links to the test; null otherwise.
    QPushButton *testButton() const { return m_testButton; }

    // The character line's test link: posts "Notification_Test_Character" with this cell as object.
    void gotoTest();

    int paintedItemCount() const override;
    QRect paintedItemRect(int index) const override;
    QString paintedItemName(int index) const override;
    QAccessible::Role paintedItemRole(int index) const override;
    int paintedItemWidgetsBefore(int index) const override;

protected:
    void layout() override;
    void paintEvent(QPaintEvent *event) override;

private:
    explicit SchMajInsightCellNode(QWidget *parent = nullptr);

    // A line's text laid out with its runs, made when first drawn and kept; the same line at the same
    // width in another cell takes the layout made for the first.
    const QTextLayout &lineLayout(int index);

    QList<Line> m_lines;
    std::vector<std::shared_ptr<const QTextLayout>> m_layouts;
    QPushButton *m_testButton = nullptr;
};
