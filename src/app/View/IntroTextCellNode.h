#pragma once

#include "ui/CellNode.h"

#include <QVariantMap>

class AttributedLabel;
class IntroTextCellNodeDelegate;
class QPushButton;

// A description cut to 70 points with a show-all / collapse button; tells its delegate the signed
// change of its height after each toggle (negative on expanding a text shorter than 70 points).
// With "isShouldNotShowAction" the whole text shows and there is no button; an empty text shows
// "no description" without a button and keeps the collapsed height.
class IntroTextCellNode : public CellNode
{
    Q_OBJECT

public:
    static constexpr qreal kSideMargin = 24;
    static constexpr qreal kTopMargin = 8;
    static constexpr qreal kCollapsedTextHeight = 70;
    static constexpr qreal kButtonWidth = 108;
    static constexpr qreal kButtonHeight = 28;
    static constexpr qreal kButtonGap = 10;

    // "text" (string), "isShouldNotShowAction" (boolean number, missing: false).
    static IntroTextCellNode *initWithParamDict(const QVariantMap &dict, QWidget *parent = nullptr);

    IntroTextCellNodeDelegate *delegate = nullptr; // not owned; may be unset
    AttributedLabel *textNode() const { return m_textNode; }
    QPushButton *showAllButton() const { return m_showAllButton; }
    bool isShouldNotShowAction() const { return m_isShouldNotShowAction; }
    // The whole text shows and nothing toggles: the owner wants no action.
    bool showsWholeText() const { return m_isShouldNotShowAction; }
    // The button is there to press (not hidden by the owner or by an empty text).
    bool canToggle() const { return m_canToggle; }
    bool isExpanded() const { return m_expanded; }

    // The button's action: expands or collapses the text.
    void showAll(QPushButton *button);

    // H: the text's height at the width (screen width - 48).
    qreal measuredTextHeight() const;
    QSizeF calculateSizeThatFits(qreal width) const override;

protected:
    void layout() override;

private:
    explicit IntroTextCellNode(QWidget *parent);
    void placeParts(qreal textHeight);

    AttributedLabel *m_textNode = nullptr;
    QPushButton *m_showAllButton = nullptr;
    bool m_isShouldNotShowAction = false;
    bool m_canToggle = true;
    bool m_expanded = false;
};
