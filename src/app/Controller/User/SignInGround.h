#pragma once

#include "View/PaintedGroundView.h"
#include "ui/AttributedString.h"
#include "ui/PaintedItems.h"

#include <QPointer>

#include <optional>

// The sign-in form's grey ground: besides the rules it paints the other-ways caption between them,
// one line at its place in points, in the pixels a placed label drew it in; a label cost its making,
// polish, show and paint at every open. Screen readers meet the caption as the label's text where it
// is drawn, among the form's views where the label stood.
class SignInGround : public PaintedGroundView, public PaintedItemSource
{
    Q_OBJECT

public:
    using PaintedGroundView::PaintedGroundView;

    // The caption's text in its font (filled in from the view's) and colour; its natural size.
    void setCaption(const QString &text, const QFont &font, const QColor &color);
    QString captionText() const;
    QFont captionFont() const;
    QColor captionColor() const;
    QSizeF captionSize() const;
    // Its box in the view's points (its text centred in it).
    void setCaptionFrame(const QRectF &frame);
    QRectF captionFrame() const { return m_captionFrame; }
    // The child view it comes before among the form's views for screen readers (none: last).
    void setCaptionBefore(QWidget *next) { m_captionBefore = next; }

    // PaintedItemSource: the caption, when there is one.
    int paintedItemCount() const override { return m_caption ? 1 : 0; }
    QRect paintedItemRect(int) const override { return m_captionFrame.toAlignedRect(); }
    QString paintedItemName(int) const override { return captionText(); }
    QAccessible::Role paintedItemRole(int) const override { return QAccessible::StaticText; }
    int paintedItemWidgetsBefore(int) const override;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<AttributedString> m_caption;
    QFont m_captionFont; // as given, before the view's font filled it in
    QRectF m_captionFrame;
    QPointer<QWidget> m_captionBefore;
};
