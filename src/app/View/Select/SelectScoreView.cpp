/*
 * Turns scoreArr into radio buttons and keeps the chosen entry's values in three strings that
 * other code can read. Each button carries its index as a tag, which is how a toggle finds its
 * entry again: clickSelectRadio reads the tag, choose copies the values, and the notification goes
 * out last. New data goes into scoreArr first and is then shown by reloadData, which tears the
 * buttons down and runs loadSubviews again. The view sets its own height from where the add button
 * ends.
 */
#include "SelectScoreView.h"

#include "SelectPaintedButton.h"
#include "ui/ExactPlacement.h"
#include "View/Form/PlacedLabel.h"

#include "SelectRadioButton.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Strings.h"
#include "ui/AccessibleTraits.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/RichTextLabel.h"

#include <QPushButton>

namespace {

constexpr qreal kRowHeight = 21;
constexpr qreal kLabelLeft = 30.5;
constexpr qreal kSide = 20;
constexpr qreal kAddGap = 21.5;
constexpr QSize kAddSize(70, 32);
constexpr qreal kBottomGap = 21;

QString field(const QVariantMap &entry, const char *key)
{
    // A saved score without one of its numbers shows and reports it empty.
    const QVariant value = entry.value(QLatin1String(key));
    return value.isValid() && !value.isNull() ? value.toString() : QString(QLatin1String(""));
}

} // namespace

SelectScoreView::SelectScoreView(QWidget *parent) : BaseCustomView(parent) {}

// Adds to whatever is already there: a second call without the teardown in reloadData would append
// a second set of buttons to m_radios.
void SelectScoreView::loadSubviews()
{
    for (int i = 0; i < scoreArr.size(); ++i) {
        const QVariantMap &entry = scoreArr.at(i);
        auto *button = new SelectRadioButton(QStringLiteral("单选未选中"), QStringLiteral("单选选中"), this);
        // The offset of 10 is taken off again in clickSelectRadio: the third entry has tag 12 and
        // comes back as index 2. Change both together.
        button->setProperty("tag", 10 + i);
        // 30.5 into its button: placed on that half point when the buttons are laid out.
        auto *label = new PlacedLabel(button);
        // The label lies over the button, so it has to let the mouse through for the button to be
        // pressed.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setRuns(RichTextLabel::parse(
            Strings::format(
                QStringLiteral("<font size=14 color=#1e1e1e>%@分</font><font size=10 color=#8c8c8c>(第%@名)</font>"),
                {RichTextLabel::escape(field(entry, "score")), RichTextLabel::escape(field(entry, "grade_rank"))}),
            QFont(), Qt::black));
        AccessibleTraits::setDecorative(label); // the button carries the same words as its name
        button->setAccessibleName(
            Strings::localizedFormat(QStringLiteral("select_score_row"), {field(entry, "score"), field(entry, "grade_rank")}));
        button->show();
        m_radios.append(button);
    }
    // With three scores this picks index 2. With none, the three strings stay as they were and
    // only the add button is shown.
    if (!m_radios.isEmpty())
        choose(int(m_radios.size()) - 1);
    // Connected after the first choice, which is not reported. A choice by pointer, keyboard or a
    // screen reader's toggle is; a tap on the chosen one changes nothing.
    for (SelectRadioButton *button : m_radios)
        connect(button, &QAbstractButton::toggled, this, [this, button](bool on) {
            // The button that lets go toggles too, with on false; skipping it leaves one report
            // for each change of choice.
            if (on)
                clickSelectRadio(button);
        });

    // Its image and title centred together inside a hairline border, on its half-point place.
    auto *add = new SelectPaintedButton(Strings::localized(QStringLiteral("home_add_score")), this);
    add->setFont(Fonts::systemFont(12));
    add->setImage(Images::named(QStringLiteral("add_black")), 0);
    add->setFill(Qt::white);
    add->setTitleColors(QColor(30, 30, 30));
    add->setBorderColor(QColor(240, 240, 240));
    m_addButton = add;
    connect(m_addButton, &QPushButton::clicked, this, &SelectScoreView::clickAddScore);
    m_addButton->show();
    layoutButtons();
}

void SelectScoreView::reloadData()
{
    qDeleteAll(m_radios);
    m_radios.clear();
    delete m_addButton;
    // Cleared so that layoutButtons returns early until loadSubviews has made the new button.
    m_addButton = nullptr;
    selectScore = selectGradeCnt = selectGradeRank = QString();
    loadSubviews();
}

// The index must be valid in both m_radios and scoreArr, which run in parallel from loadSubviews
// on.
void SelectScoreView::choose(int index)
{
    m_radios.at(index)->setChecked(true); // the others let go (one chosen in the list)
    const QVariantMap &entry = scoreArr.at(index);
    selectScore = field(entry, "score");
    selectGradeCnt = field(entry, "grade_cnt");
    selectGradeRank = field(entry, "grade_rank");
}

void SelectScoreView::clickSelectRadio(SelectRadioButton *button)
{
    const int index = button->property("tag").toInt() - 10;
    // scoreArr is public and may have been replaced by a shorter list since the buttons were made;
    // a button without a tag gives -10 and is turned away as well.
    if (index < 0 || index >= scoreArr.size())
        return;
    // Coming from a toggle, the button is already checked, so the setChecked inside emits nothing
    // and does not lead back here. The strings must be filled before the post that sends them.
    choose(index);
    NotificationCenter::defaultCenter().post(QStringLiteral("Notification_Select_Switch_Score"),
                                             QVariantList{selectScore, selectGradeCnt, selectGradeRank});
}

void SelectScoreView::clickAddScore()
{
    NotificationCenter::defaultCenter().post(QStringLiteral("Notification_Goto_Add_Score"));
}

void SelectScoreView::resizeEvent(QResizeEvent *)
{
    layoutButtons();
}

void SelectScoreView::layoutButtons()
{
    if (!m_addButton)
        return;
    const qreal lastBottom = SelectRadioButton::layOutTwoColumns(m_radios, width(), kSide, kRowHeight);
    for (SelectRadioButton *radio : std::as_const(m_radios))
        if (auto *label = radio->findChild<PlacedLabel *>()) {
            const QRectF frame = ExactPlacement::drawnRect(radio);
            label->setFrame(QRectF(frame.left() + kLabelLeft, frame.top(), 100, kRowHeight));
        }
    const qreal addTop = lastBottom + kAddGap;
    ExactPlacement::place(m_addButton, QRectF(QPointF(kSide, addTop), QSizeF(kAddSize)));
    // If the last row ends at 50, the add button starts at 71.5 and the height becomes 124.5,
    // rounded to 125.
    const int bottom = qRound(addTop + kAddSize.height() + kBottomGap);
    // The resize can bring resizeEvent back into this method; the same width gives the same
    // height, so the second pass stops at this test.
    if (height() != bottom)
        resize(width(), bottom);
}
