#pragma once

#include "ui/AttributedString.h"
#include "ui/CellNode.h"
#include "ui/NodeTableView.h"
#include "ui/PaintedItems.h"

#include <QFont>

#include <optional>

// The title band over a block of a school or major tab: a grey strip with a white panel (from the
// given top inset), an optional thin border, the title at x 16 and a blue marker at the left edge.
// The band paints its title; screen readers read it as a text of the band.
class SchoolSectionTitleNode : public CellNode, public PaintedItemSource
{
    Q_OBJECT

public:
    // How a band is drawn where a tab draws it otherwise than the school tabs do.
    struct Look
    {
        int height = 50;
        int panelTop = 0;
        int panelHeight = -1; // to the band's bottom
        bool bordered = true;
        bool grey = true;     // the band behind the panel; else the list's white shows
        enum class Marker { CentredOnPanel, BelowAThird, None } marker = Marker::CentredOnPanel;
        // The title's face and size (the enrolment tab sets its titles lighter and larger).
        QString face = QStringLiteral("STHeitiSC-Medium");
        qreal fontSize = 15;
        // The title starts at x 16 and is the band's width less this wide (to the band's right edge
        // unless told).
        qreal titleWidthLess = 16;
    };

    SchoolSectionTitleNode(const QString &title, int panelTop, bool bordered, QWidget *parent = nullptr);
    SchoolSectionTitleNode(const QString &title, const Look &look, QWidget *parent = nullptr);
    // The band as a row the list builds once it comes into view.
    static NodeTableView::LazyNode lazyRow(const QString &title, int panelTop, bool bordered);
    static NodeTableView::LazyNode lazyRow(const QString &title, const Look &look);

    QString title() const { return m_title; }
    QFont titleFont() const { return m_font; }
    // A title set in runs of its own (the same text): drawn in them in place of the band's one face.
    void setAttributedTitle(const AttributedString &title);
    const std::optional<AttributedString> &attributedTitle() const { return m_runs; }
    // The blue marker's height (a third of the band's by default), centred on the panel.
    void setMarkerHeight(qreal height);
    QRectF markerRect() const;

    int paintedItemCount() const override { return 1; }
    QRect paintedItemRect(int) const override { return titleRect().toAlignedRect(); }
    QString paintedItemName(int) const override { return m_title; }
    QAccessible::Role paintedItemRole(int) const override { return QAccessible::StaticText; }
    QAccessible::Role paintedViewRole() const override { return QAccessible::Grouping; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF titleRect() const;
    QRectF panelRect() const;

    QString m_title;
    std::optional<AttributedString> m_runs;
    qreal m_markerHeight = -1;
    QFont m_font;
    Look m_look;
};
