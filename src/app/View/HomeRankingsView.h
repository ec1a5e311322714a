#pragma once

#include "ui/AttributedString.h"
#include "ui/PaintedItems.h"

#include <QFont>
#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QWidget>

#include <memory>
#include <vector>

class FillingPicture;
class KeptTextLine;
class PaintedItemInput;

// The ranking sections of the earliest home, painted in one view: each section's white header (the
// blue marker down its left edge, its title, "more" and the arrow at the right), then a row per
// ranking with the ranking's picture over the row, inset from its sides and short of its foot (grey
// until it comes). A table of row and header widgets cost their making, polish, placing and a paint
// each at every open. Screen readers find, in reading order, each section's title as a button, its
// "more" as a text and each ranking as a list item named by its title, each pressed as a tap on it
// does. Tab walks through the titles and rankings (the arrow keys move too), Space or Enter presses
// the one the keyboard is on; a section's title turns blue while the keyboard is on it.
class HomeRankingsView : public QWidget, public PaintedItemSource
{
    Q_OBJECT

public:
    static constexpr qreal kHeaderHeight = 35.6;
    // The picture's inset from the row's sides and how much of the row's foot it leaves.
    static constexpr int kSideInset = 10;
    static constexpr qreal kPictureShortfall = 10.7;

    struct Row
    {
        QString title;
        QString pictureAddress;
    };
    struct Section
    {
        QString title;
        // What a screen reader hears for the title.
        QString titleName;
        QList<Row> rows;
    };
    // What every header shows besides its title: the title's font, "more" and the arrow at the right.
    struct More
    {
        QFont titleFont;
        AttributedString text;
        QPixmap arrow;
    };

    HomeRankingsView(qreal rowHeight, const More &more, QWidget *parent = nullptr);
    ~HomeRankingsView() override;

    // Replaces the sections; the pictures are asked for at the view's width, so it stands at its
    // place first.
    void setSections(const QList<Section> &sections);
    int sectionCount() const { return int(m_sections.size()); }
    int rowCount(int section) const;
    QString sectionTitle(int section) const { return m_sections.value(section).title; }
    QString rowTitle(int section, int row) const;
    // The height of all headers and rows.
    qreal contentHeight() const;

    // In the view's points: where each part is shown and takes taps.
    QRect headerRect(int section) const;
    QRect rowRect(int section, int row) const;
    // The title's box: from 10 in, 80 short of the right edge, the header's height.
    QRect titleRect(int section) const;
    QRectF markerFrame(int section) const;
    QRectF moreFrame(int section) const;
    QRectF arrowFrame(int section) const;
    QRect pictureRect(int section, int row) const;
    QPixmap picture(int section, int row) const;
    const AttributedString &more() const { return m_more.text; }

    // Painted item numbers of a section's title and of a ranking.
    int titleItem(int section) const;
    int rowItem(int section, int row) const;
    // The item the keyboard is on, -1 for none.
    int focusedItem() const;

    // PaintedItemSource
    int paintedItemCount() const override { return int(m_items.size()); }
    QRect paintedItemRect(int index) const override;
    QString paintedItemName(int index) const override;
    QAccessible::Role paintedItemRole(int index) const override;
    int paintedItemFocus() const override { return focusedItem(); }
    QStringList paintedItemActions(int index) const override;
    void doPaintedItemAction(int index, const QString &action) override;
    QAccessible::Role paintedViewRole() const override { return QAccessible::List; }

signals:
    void sectionPressed(int section);
    void rowPressed(int section, int row);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    enum class Kind { Title, More, Row };
    struct Item
    {
        Kind kind;
        int section;
        int row;
    };

    qreal sectionTop(int section) const;
    qreal rowTop(int section, int row) const;
    void press(int index);

    qreal m_rowHeight;
    More m_more;
    QSizeF m_moreSize;
    QList<Section> m_sections;
    std::vector<Item> m_items;
    // Each section's title shaped once: the view repaints as the keyboard moves and pictures come.
    std::vector<std::unique_ptr<KeptTextLine>> m_titleLines;
    // One per ranking, in reading order.
    std::vector<std::unique_ptr<FillingPicture>> m_pictures;
    std::vector<int> m_firstPicture; // per section, its first ranking's picture
    PaintedItemInput *m_input = nullptr;
};
