#pragma once

#include "ui/AttributedString.h"
#include "ui/KeptTextLine.h"
#include "ui/PaintedItems.h"

#include <QFont>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QWidget>

// What the major pages' header shows over its blue: a large centred title, a short grey rule under
// it, a smaller centred line under that and, on some pages, a summary line of mixed sizes below. One
// view paints them all, as nothing in them is pressed; screen readers read each line as a text at the
// place it is drawn (the rule, which has no name, they pass by). Taps go through it to the header.
class DetailHeaderTitles : public QWidget, public PaintedItemSource
{
    Q_OBJECT

public:
    // Laid out for a header of that width; the view spans the lines only, so that showing it or
    // changing a text repaints no more of the header than the lines take.
    DetailHeaderTitles(int headerWidth, QWidget *parent);

    void setTexts(const QString &title, const QString &subtitle);
    // Shows the summary line under the subtitle.
    void setSummary(const AttributedString &summary);

    QString title() const { return m_title; }
    QString subtitle() const { return m_subtitle; }
    bool hasSummary() const { return m_hasSummary; }
    const AttributedString &summary() const { return m_summary; }

    // In the header's coordinates.
    QRect titleRect() const;
    QRectF ruleRect() const;
    QRect subtitleRect() const;
    QRect summaryRect() const;
    static QColor ruleColor();
    static QFont titleFont();
    static QFont subtitleFont();

    int paintedItemCount() const override;
    QRect paintedItemRect(int index) const override;
    QString paintedItemName(int index) const override;
    QAccessible::Role paintedItemRole(int index) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_width;
    QString m_title;
    QString m_subtitle;
    AttributedString m_summary;
    bool m_hasSummary = false;
    // Shaped once for the program: a page opened again draws the same lines without shaping them anew.
    KeptTextLine m_titleLine;
    KeptTextLine m_subtitleLine;
};
