#pragma once

#include "ui/AttributedString.h"
#include "ui/CellNode.h"
#include "ui/PaintedItems.h"

#include <QRectF>
#include <QVariantMap>

// The gender cell: boy and girl icons, the ratio as two numbers, a two-colour bar and how credible
// the figures are for the sample size. (Screen width / 375 x 160) points high.
//
// The cell paints its parts itself (nothing in it is pressed); screen readers read the icons as
// pictures named boy and girl and the two lines as texts, each at its place. The bar, which has no
// name, they pass by.
class MaleFemaleRatioCellNode : public CellNode, public PaintedItemSource
{
    Q_OBJECT

public:
    // "maleRatio", "femaleRatio" (0 to 1), "sampleCount" (integer).
    static MaleFemaleRatioCellNode *initWithParamDict(const QVariantMap &dict);
    // The row's height on this screen, whatever its figures.
    static int heightForScreen();

    QVariantMap paramDict;

    const AttributedString &ratioText() const { return m_ratioText; }
    const AttributedString &alertText() const { return m_alertText; }
    double maleRatio() const { return m_maleRatio; }

    // Where each part is drawn, in the cell's coordinates, as last laid out.
    QRectF maleIconFrame() const { return m_maleIcon; }
    QRectF femaleIconFrame() const { return m_femaleIcon; }
    QRectF ratioFrame() const { return m_ratio; }
    QRectF barFrame() const { return m_bar; }
    QRectF alertFrame() const { return m_alert; }

    int paintedItemCount() const override { return 4; }
    QRect paintedItemRect(int index) const override;
    QString paintedItemName(int index) const override;
    QAccessible::Role paintedItemRole(int index) const override;

protected:
    void layout() override;
    void paintEvent(QPaintEvent *event) override;

private:
    MaleFemaleRatioCellNode();

    AttributedString m_ratioText;
    AttributedString m_alertText;
    double m_maleRatio = 0;
    QRectF m_maleIcon;
    QRectF m_femaleIcon;
    QRectF m_ratio;
    QRectF m_bar;
    QRectF m_alert;
};
