#pragma once

#include "View/PaintedGroundView.h"
#include "ui/AttributedString.h"
#include "ui/KeptTextLine.h"
#include "ui/PaintedItems.h"

#include <QPointer>

#include <functional>
#include <optional>

class PaintedItemInput;

// The sign-in form's grey ground: besides the rules it paints the forgotten-password link under the
// fields and the other-ways caption between the rules, each in the pixels the widget it replaced
// drew (a flat button, a placed label); each widget cost its making, polish, show and paint at every
// open. Screen readers meet the link as a button with its press action and the caption as text,
// where they are drawn, among the form's views where the widgets stood. The link is a stop of the
// keyboard where the button was in the chain (Space, Enter and Return press it).
class SignInGround : public PaintedGroundView, public PaintedItemSource
{
    Q_OBJECT

public:
    explicit SignInGround(QWidget *parent = nullptr);

    // The link's words in its font (filled in from the view's) and colour, and what a tap does.
    void setLink(const QString &text, const QFont &font, const QColor &color, std::function<void()> press);
    QString linkText() const { return m_linkText; }
    QFont linkFont() const;
    QColor linkColor() const { return m_linkColor; }
    // As large as its words, as a button with no padding or border sizes itself.
    QSize linkSize() const;
    // Its box in the view's points (its words centred in it); hit and announced there.
    void setLinkFrame(const QRect &frame);
    QRect linkFrame() const { return m_linkFrame; }
    // The child view it comes before among the form's views, for screen readers and the keyboard.
    void setLinkBefore(QWidget *next);
    void pressLink();
    // Whether the keyboard is on the link.
    bool linkHasKeyboard() const;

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

    // PaintedItemSource: the link, then the caption, each when there is one.
    int paintedItemCount() const override;
    QRect paintedItemRect(int index) const override;
    QString paintedItemName(int index) const override;
    QAccessible::Role paintedItemRole(int index) const override;
    int paintedItemFocus() const override;
    QStringList paintedItemActions(int index) const override;
    void doPaintedItemAction(int index, const QString &action) override;
    int paintedItemWidgetsBefore(int index) const override;

protected:
    void changeEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool isLink(int index) const { return index == 0 && m_linkPress; }
    int widgetsBefore(const QWidget *next) const;

    QString m_linkText;
    QFont m_linkFont; // as given, before the view's font filled it in
    QColor m_linkColor;
    std::function<void()> m_linkPress;
    QRect m_linkFrame;
    QPointer<QWidget> m_linkBefore;
    KeptTextLine m_linkLine;
    PaintedItemInput *m_input = nullptr;
    std::optional<AttributedString> m_caption;
    QFont m_captionFont; // as given, before the view's font filled it in
    QRectF m_captionFrame;
    QPointer<QWidget> m_captionBefore;
};
