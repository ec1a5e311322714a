/*
 * Builds and sizes a cell whose text is cut to a fixed height until its button is pressed.
 * initWithParamDict sets the text and flags first and then sizes the cell from them; later showAll
 * flips m_expanded, places the parts again and reports the height change to the delegate.
 * calculateSizeThatFits and placeParts work from the same measured height and constants and must
 * be changed together.
 */
#include "IntroTextCellNode.h"

#include "ui/ExactPlacement.h"
#include "IntroTextCellNodeDelegate.h"
#include "OutlineButton.h"
#include "Util/ToolsUtil.h"
#include "foundation/NumberText.h"
#include "foundation/Strings.h"
#include "ui/AttributedLabel.h"
#include "ui/Fonts.h"
#include "ui/Screen.h"

#include <QPushButton>

#include <cmath>

namespace {

const QColor kBlue(0, 175, 240);

// Uses the screen's width, not the cell's, so the text can be measured before the cell has a size:
// 375 gives 327.
qreal textWidth()
{
    return Screen::width() - 2 * IntroTextCellNode::kSideMargin;
}

} // namespace

IntroTextCellNode::IntroTextCellNode(QWidget *parent) : CellNode(parent) {}

IntroTextCellNode *IntroTextCellNode::initWithParamDict(const QVariantMap &dict, QWidget *parent)
{
    auto *cell = new IntroTextCellNode(parent);
    cell->m_textNode = new AttributedLabel(cell);
    cell->m_textNode->setObjectName(QStringLiteral("introText"));
    cell->m_textNode->setNumberOfLines(0);
    cell->m_textNode->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Blue title in a blue border a hairline wide, corner radius 4.
    auto *button = new OutlineButton(Strings::localized(QStringLiteral("show_all")), kBlue, 4, cell);
    button->setObjectName(QStringLiteral("showAllButton"));
    button->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 14));
    button->setCursor(Qt::PointingHandCursor);
    // With the cell as context object, the connection ends when the cell is destroyed.
    connect(button, &QPushButton::clicked, cell, [cell, button] { cell->showAll(button); });
    cell->m_showAllButton = button;

    cell->m_isShouldNotShowAction = NumberText::integerOf(dict.value(QStringLiteral("isShouldNotShowAction"))) != 0;
    if (cell->m_isShouldNotShowAction) {
        button->hide();
        cell->m_canToggle = false;
    }

    QString text = dict.value(QStringLiteral("text")).toString();
    if (ToolsUtil::checkIsNull(dict.value(QStringLiteral("text")))) {
        // Nothing to show all of; the cell keeps its collapsed height, an empty band where the button was.
        text = Strings::localized(QStringLiteral("no_desc"));
        button->hide();
        cell->m_canToggle = false;
    }
    cell->m_textNode->setAttributedText(AttributedString(text, Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 14),
                                                         Qt::black));
    // Rounded up so that a fractional text height is not cut off.
    cell->resizeAndLayout(Screen::width(), int(std::ceil(cell->calculateSizeThatFits(Screen::width()).height())));
    return cell;
}

qreal IntroTextCellNode::measuredTextHeight() const
{
    return m_textNode->sizeThatFits(textWidth()).height();
}

// For a text 200 high: 216 without a button, 254 expanded, 124 collapsed. The last two differ by
// 130, the delta that showAll reports.
QSizeF IntroTextCellNode::calculateSizeThatFits(qreal width) const
{
    const qreal h = measuredTextHeight();
    if (showsWholeText())
        return QSizeF(width, h + 2 * kTopMargin);
    if (m_expanded)
        return QSizeF(width, kTopMargin + h + kTopMargin + kButtonHeight + kButtonGap);
    return QSizeF(width, kTopMargin + kCollapsedTextHeight + kTopMargin + kButtonHeight + kButtonGap);
}

// The label's height is what cuts the text. QRect::bottom() is one less than the true edge, hence
// the + 1: collapsed, the text ends at 78 and the button runs from 88 to 116, leaving 8 below it
// in a cell of 124.
void IntroTextCellNode::placeParts(qreal textHeight)
{
    m_textNode->setGeometry(int(kSideMargin), int(kTopMargin), int(textWidth()), int(std::ceil(textHeight)));
    // Centred, on a half point when the width is odd.
    ExactPlacement::place(m_showAllButton, QRectF((width() - kButtonWidth) / 2, m_textNode->geometry().bottom() + 1 + kButtonGap,
                                              kButtonWidth, kButtonHeight));
}

void IntroTextCellNode::layout()
{
    if (showsWholeText())
        placeParts(measuredTextHeight());
    else
        placeParts(m_expanded ? measuredTextHeight() : kCollapsedTextHeight);
}

// Ignores other buttons and cells that cannot toggle. The parts are already in their new places
// when the delegate is called.
void IntroTextCellNode::showAll(QPushButton *button)
{
    if (button != m_showAllButton || !m_canToggle)
        return;
    m_expanded = !m_expanded;
    const qreal h = measuredTextHeight();
    double delta;
    if (m_expanded) {
        button->setText(Strings::localized(QStringLiteral("collapse")));
        placeParts(h);
        delta = h - kCollapsedTextHeight;
    } else {
        button->setText(Strings::localized(QStringLiteral("show_all")));
        placeParts(kCollapsedTextHeight);
        delta = -(h - kCollapsedTextHeight);
    }
    if (delegate)
        delegate->didChangeShowArea(delta);
    setNeedsLayout();
}
