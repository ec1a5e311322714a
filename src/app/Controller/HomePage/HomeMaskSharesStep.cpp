/*
 * Runs the page with the two share sliders: a move redraws the text lines, a release settles the
 * undergraduate value, and the action button stores both shares. The views and the last accepted
 * undergraduate share live in the overlay, and the sliders are looked up by tag each time they are
 * needed. Moving the key-university slider can push the undergraduate one up, while lowering the
 * undergraduate slider too far is undone on release. Saving checks the rule again before it closes
 * the overlay and calls the host.
 */
#include "HomeMaskSharesStep.h"

#include "HomeMaskSettings.h"
#include "HomeMaskStyle.h"
#include "HomeMaskView.h"
#include "HomeMaskViewDelegate.h"
#include "View/CustomUISlider.h"
#include "foundation/Strings.h"
#include "ui/Fonts.h"
#include "ui/RichTextLabel.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include <tuple>

using Style = HomeMaskStyle;
using Stored = HomeMaskSettings;

HomeMaskSharesStep::HomeMaskSharesStep(HomeMaskView &view) : QObject(&view), m_view(view) {}

void HomeMaskSharesStep::load()
{
    m_view.hideStepsBut(5);
    // A page built earlier is shown as it was left, slider positions and texts included.
    if (m_view.m_step5View) {
        m_view.m_step5View->show();
        return;
    }
    m_view.m_step5View = m_view.newPage();
    QWidget *page = m_view.m_step5View;

    // As many lines as the text needs, at whole points: a plain label that wraps.
    auto *title = new QLabel(Style::text("home_mask_location_score_title"), page);
    title->setFont(Fonts::systemFont(10));
    title->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(Style::rgb(Style::kGreyText)));
    title->setObjectName(QStringLiteral("sharesTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);

    // One row per share: the tag of its text line, the tag of its slider, the key of the line's
    // text and the key of the slider's accessible name.
    const QList<std::tuple<int, int, QString, QString>> rows{
        {HomeMaskView::TagZhongbenLine, HomeMaskView::TagZhongbenSlider, QStringLiteral("home_mask_select_zhongben_rate"), QStringLiteral("home_mask_zhongben_slider")},
        {HomeMaskView::TagBenLine, HomeMaskView::TagBenSlider, QStringLiteral("home_mask_select_ben_rate"), QStringLiteral("home_mask_ben_slider")}};
    QList<QWidget *> order;
    for (const auto &[lineTag, sliderTag, formatKey, nameKey] : rows) {
        auto *line = new RichTextLabel(page);
        m_view.tag(line, lineTag);
        line->setBaseFont(Fonts::systemFont(12));
        line->setBaseTextColor(Style::kDarkText);
        line->setNumberOfLines(0);
        QLabel *zero = m_view.makeLabel(page, QStringLiteral("0%"), 10, Style::kBlue);
        zero->setObjectName(QStringLiteral("zeroPercent"));
        auto *slider = new CustomUISlider(page);
        m_view.tag(slider, sliderTag);
        slider->setRange(0, 100);
        slider->setValue(0);
        slider->setMinimumTrackTintColor(Style::kBlue);
        slider->setMaximumTrackTintColor(QColor(220, 245, 255));
        slider->setAccessibleName(Strings::localized(nameKey));
        // This signal comes with each change of value, by drag, key or code, so its handler
        // updates the texts and the other slider but accepts nothing. Accepting or undoing the
        // value is left to the release signal below.
        connect(slider, &QSlider::valueChanged, this, [this, slider] { changeSliderValue(slider); });
        connect(slider, &CustomUISlider::touchUpInside, this, [this, slider] { changedSliderValue(slider); });
        QLabel *hundred = m_view.makeLabel(page, QStringLiteral("100%"), 10, Style::kBlue);
        hundred->setObjectName(QStringLiteral("hundredPercent"));
        // The handlers are not called for the initial 0, so the line gets its first text here.
        updateShareLine(lineTag, formatKey, 0);
        order << slider;
    }

    m_view.m_dontKnowButton = new QPushButton(Style::text("home_mask_select_i_dont_know"), page);
    m_view.m_dontKnowButton->setObjectName(QStringLiteral("dontKnowButton"));
    m_view.m_dontKnowButton->setFont(Fonts::systemFont(12));
    m_view.m_dontKnowButton->setCursor(Qt::PointingHandCursor);
    m_view.m_dontKnowButton->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none; }").arg(Style::rgb(Style::kDarkText)));
    connect(m_view.m_dontKnowButton, &QPushButton::clicked, this, [this] { clickSkipSchoolInfo(); });
    order << m_view.m_dontKnowButton;

    // The action button moves up, above the don't-know button (the layout sees the page).
    m_view.chainTabOrder(order);
    m_view.layoutSubviews();
    page->show();
}

// The line shows last year's number together with the share in whole percent. Nothing happens when
// no rich text label carries the tag.
void HomeMaskSharesStep::updateShareLine(int lineTag, const QString &formatKey, double share)
{
    if (auto *line = qobject_cast<RichTextLabel *>(m_view.viewWithTag(lineTag)))
        line->setMarkup(Strings::localizedFormat(formatKey, {Stored::previousYear(), share}));
}

// Takes both values at one moment. The result is a snapshot: after a handler moves a slider, the
// ints in it still hold the old positions.
std::optional<HomeMaskSharesStep::Shares> HomeMaskSharesStep::shares() const
{
    auto *keySlider = qobject_cast<CustomUISlider *>(m_view.viewWithTag(HomeMaskView::TagZhongbenSlider));
    auto *benSlider = qobject_cast<CustomUISlider *>(m_view.viewWithTag(HomeMaskView::TagBenSlider));
    if (!keySlider || !benSlider)
        return std::nullopt;
    return Shares{keySlider, benSlider, keySlider->value(), benSlider->value()};
}

// An undergraduate share of 0 counts as not chosen and passes with any key share. So 60 against 0
// passes, 40 against 40 passes, and 60 against 40 is refused.
bool HomeMaskSharesStep::refuses(const Shares &shares)
{
    if (shares.ben == 0 || shares.key <= shares.ben)
        return false;
    m_view.showHUD(Style::text("home_mask_alert_zhongben_rate_error"));
    return true;
}

void HomeMaskSharesStep::changeSliderValue(CustomUISlider *slider)
{
    const std::optional<Shares> now = shares();
    if (!now)
        return;
    // Moving either slider is enough to enable the action button; whether the pair is acceptable
    // is decided later.
    m_view.handleActionButtonState(m_view.m_actionButton, true);
    if (slider == now->keySlider) {
        updateShareLine(HomeMaskView::TagZhongbenLine, QStringLiteral("home_mask_select_zhongben_rate"), now->key);
        // With the undergraduate share at 30 and the key share moved to 45, the second line reads
        // 45 and its slider follows to 45.
        if (now->key > now->ben) {
            // Raising the key-university share pushes the undergraduate share along.
            updateShareLine(HomeMaskView::TagBenLine, QStringLiteral("home_mask_select_ben_rate"), now->key);
            // Without the blocker, setting the value would call this method again for the
            // undergraduate slider.
            const QSignalBlocker quiet(now->benSlider);
            now->benSlider->setValue(now->key);
            now->benSlider->update();
        }
    } else if (slider == now->benSlider) {
        // The text does not drop below the key share even while the slider does: with key at 50
        // and this slider dragged to 30, the line reads 50 until the release settles it.
        updateShareLine(HomeMaskView::TagBenLine, QStringLiteral("home_mask_select_ben_rate"), qMax(now->key, now->ben));
    }
}

// Either slider's release ends here, and the argument is not needed because both values are read
// anew. With key at 50 and 60 accepted before, letting the undergraduate slider go at 40 shows the
// message and puts slider and line back to 60. Letting it go at 0 is accepted, and the line then
// reads 0.
void HomeMaskSharesStep::changedSliderValue(CustomUISlider *)
{
    const std::optional<Shares> now = shares();
    if (!now)
        return;
    if (refuses(*now)) {
        const QSignalBlocker quiet(now->benSlider);
        now->benSlider->setValue(qRound(m_view.m_bkRatioSliderValue));
        now->benSlider->update();
    } else {
        m_view.m_bkRatioSliderValue = now->ben;
    }
    updateShareLine(HomeMaskView::TagBenLine, QStringLiteral("home_mask_select_ben_rate"), m_view.m_bkRatioSliderValue);
}

// A refusal leaves the overlay open with nothing stored. Otherwise the order matters to the host:
// gotoShowGuide runs before the new shares are in the store, gotoSaveUserConfig after.
void HomeMaskSharesStep::saveUserConfig()
{
    const std::optional<Shares> now = shares();
    // The rule holds whatever the pointer did: a drag let go beside the slider skipped its check.
    if (!now || refuses(*now))
        return;
    m_view.hiddenMaskView();
    if (HomeMaskViewDelegate *host = m_view.delegate())
        host->gotoShowGuide();
    // Sliders count in percent and the store holds fractions, so 45 is written as 0.45.
    Stored::storeUserValues({{QStringLiteral("user_school_vip_bk_ratio"), now->key / 100.0},
                             {QStringLiteral("user_school_bk_ratio"), now->ben / 100.0},
                             {Stored::kNoBkRatioKey, QStringLiteral("false")}});
    if (HomeMaskViewDelegate *host = m_view.delegate())
        host->gotoSaveUserConfig();
}

// Overwrites both shares along with setting the flag, so that figures from an earlier save do not
// remain beside it. The host is told to show its guide, but gotoSaveUserConfig is not called on
// this path.
void HomeMaskSharesStep::clickSkipSchoolInfo()
{
    m_view.hiddenMaskView();
    if (HomeMaskViewDelegate *host = m_view.delegate())
        host->gotoShowGuide();
    Stored::storeUserValues({{Stored::kNoBkRatioKey, QStringLiteral("true")},
                             {QStringLiteral("user_school_vip_bk_ratio"), QString()},
                             {QStringLiteral("user_school_bk_ratio"), QString()}});
}
