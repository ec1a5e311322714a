/*
 * Builds the wizard's dimmed overlay with its white box, and keeps the header, info line, action
 * button and page pointers that the pages share. One action button serves all pages: a click is
 * delayed briefly, then dispatched by the page that is showing, or by the direct-entry flag when
 * the host opened a single page. The province, statistics and ranking pages are built here, while
 * the score and shares pages are delegated to two step objects that work on this view's members.
 * Results leave through the settings store and the host delegate; a newly picked province comes in
 * by notification.
 */
#include "HomeMaskView.h"

#include "HomeMaskLayout.h"
#include "HomeMaskScoreStep.h"
#include "HomeMaskSettings.h"
#include "HomeMaskSharesStep.h"
#include "HomeMaskStyle.h"
#include "HomeMaskViewDelegate.h"
#include "Controller/User/AccountActionButton.h"
#include "View/ActionButton.h"
#include "Util/ToolsUtil.h"
#include "View/ApplyColumnView.h"
#include "View/CircleView.h"
#include "View/CustomUISlider.h"
#include "View/ExactImageView.h"
#include "View/Form/PlacedLabel.h"
#include "View/HairlineBorder.h"
#include "View/MeterPointerView.h"
#include "View/PageIndicatorView.h"
#include "View/RuleView.h"
#include "View/Select/SelectPaintedButton.h"
#include "foundation/Dispatch.h"
#include "foundation/Logger.h"
#include "foundation/NotificationCenter.h"
#include "foundation/NumberText.h"
#include "foundation/Strings.h"
#include "ui/AccessibleTraits.h"
#include "ui/AlertController.h"
#include "ui/BarChartView.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/ProgressHUD.h"
#include "ui/RefusableTextField.h"
#include "ui/RichTextLabel.h"
#include "ui/ViewAlpha.h"

#include <QFocusEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <tuple>

using Style = HomeMaskStyle;
using Stored = HomeMaskSettings;

// --- construction ---

HomeMaskView::HomeMaskView(const QRect &frame, QWidget *parent)
    : QWidget(parent), m_scoreStep(new HomeMaskScoreStep(*this)), m_sharesStep(new HomeMaskSharesStep(*this))
{
    // The settings default and the observers are in place before the first page is built, because
    // that page reads from the settings.
    setObjectName(QStringLiteral("homeMaskView"));
    setGeometry(frame);
    configureData();
    initUI();
}

HomeMaskView::~HomeMaskView()
{
    // The scheduled action and the notification callbacks all capture this view, so both are
    // withdrawn before it goes.
    m_pendingAction.cancel();
    NotificationCenter::defaultCenter().removeObserver(this);
}

void HomeMaskView::setDelegate(HomeMaskViewDelegate *delegate)
{
    m_delegate = delegate;
    if (m_delegate.isUnwatched())
        LOG_WARN(QStringLiteral("wizard host is not an object; it must outlive the overlay"));
}

void HomeMaskView::configureData()
{
    // Writes the default only when no maximum score is stored, so a value the user changed
    // survives opening the wizard again.
    if (ToolsUtil::checkIsNull(Stored::userValue(Stored::kMaxScoreKey)))
        Stored::storeUserValues({{Stored::kMaxScoreKey, QStringLiteral("750")}});
    NotificationCenter &center = NotificationCenter::defaultCenter();
    // Both notifications carry the same kind of list and share one handler, which sorts out those
    // meant for this page.
    center.addObserver(this, QStringLiteral("Notification_Selected_Location"),
                       [this](const QVariant &object) { updateSelectedLocation(object); });
    center.addObserver(this, QStringLiteral("Notification_Get_Location"),
                       [this](const QVariant &object) { updateSelectedLocation(object); });
}

void HomeMaskView::initUI()
{
    m_contentView = new QWidget(this);
    m_contentView->setObjectName(QStringLiteral("homeMaskContentView"));
    m_contentView->setAttribute(Qt::WA_StyledBackground);
    m_contentView->setStyleSheet(QStringLiteral("#homeMaskContentView { background: white; }"));
    m_contentView->setAccessibleName(Style::text("home_mask_title1"));

    m_headerButton = new QPushButton(m_contentView);
    tag(m_headerButton, TagHeaderButton);
    m_headerButton->setFont(Fonts::systemFont(12));
    // The title bar looks like a button but does nothing: the keyboard passes it by, a screen reader
    // reads its title.
    m_headerButton->setFocusPolicy(Qt::NoFocus);
    setHeaderTitle(Style::text("home_mask_title1"));

    // It lies 11.5 under the header's top: it paints its title and arrow at that half point. The arrow's
    // inset on its left moves the arrow alone, half the inset to the right, past the title.
    auto *skip = new SelectPaintedButton(Style::text("action_cancel"), m_headerButton);
    skip->setTitleColors(Qt::white);
    skip->setImage(Images::named(QStringLiteral("Right gray")), kSkipImageInsetLeft / 2);
    m_skipButton = skip;
    m_skipButton->setObjectName(QStringLiteral("homeMaskSkipButton"));
    m_skipButton->setFont(Fonts::systemFont(12));
    connect(m_skipButton, &QPushButton::clicked, this, [this] { clickSkip(); });
    m_skipButton->hide();

    m_infoLine = new QLabel(Style::text("home_mask_type_info1"), m_contentView);
    tag(m_infoLine, TagInfoLine);
    m_infoLine->setFont(Fonts::systemFont(12));
    m_infoLine->setAlignment(Qt::AlignCenter);
    m_infoLine->setStyleSheet(QStringLiteral("QLabel { color: %1; background: white; border-radius: 17px; }").arg(Style::rgb(Style::kBlue)));

    // The action button's foot lies 31.5 above the box's: it paints its face at that half point.
    auto *action = new AccountActionButton(m_contentView);
    action->setText(Style::text("action_sure"));
    action->setCornerRadius(2);
    action->setBackgroundColor(Style::kBlue);
    m_actionButton = action;
    m_actionButton->setObjectName(QStringLiteral("homeMaskActionButton"));
    m_actionButton->setFont(Fonts::systemFont(14));
    m_actionButton->setCursor(Qt::PointingHandCursor);
    connect(m_actionButton, &QPushButton::clicked, this, [this] { clickActionButton(); });

    auto *indicator = new PageIndicatorView(m_contentView);
    tag(indicator, TagPageIndicator);
    m_pageIndicator = indicator;
    layoutSubviews();
    indicator->initUI();

    loadStep1();
    // The action stays disabled at first even if a track was stored earlier, because the new page
    // shows neither track as chosen. Tapping a track, or a notification with a usable province,
    // enables it.
    handleActionButtonState(m_actionButton, false);
    // A child created later is stacked above its older siblings, so the page just built would
    // cover these two without the raise.
    m_infoLine->raise();
    m_actionButton->raise();
    layoutSubviews();
}

// --- layout, in one place ---

void HomeMaskView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutSubviews();
}

void HomeMaskView::layoutSubviews()
{
    HomeMaskLayout::layout(*this);
}

void HomeMaskView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Covers what lies behind with black at 60 percent: 0.6 × 255 gives an alpha of 153.
    p.fillRect(rect(), QColor(0, 0, 0, qRound(0.6 * 255)));
}

// --- frame pieces ---

void HomeMaskView::tag(QWidget *view, int value)
{
    view->setProperty("tag", value);
}

QWidget *HomeMaskView::viewWithTag(int value) const
{
    // The step objects can ask for a view by tag at any time; before the box exists the answer is
    // null, so callers check or cast with qobject_cast.
    if (!m_contentView)
        return nullptr;
    // Pages hidden behind the showing one may hold views of the same tag: the showing page's wins.
    QWidget *found = nullptr;
    for (QWidget *w : m_contentView->findChildren<QWidget *>()) {
        // A widget without the property reads as 0, so the validity check keeps untagged widgets
        // from matching a search for tag 0.
        if (w->property("tag").toInt() != value || !w->property("tag").isValid())
            continue;
        // The first match stands unless a later one is visible within the box and it is not. A
        // page under construction is still hidden, yet its views are found as long as no showing
        // page uses the same tag. Visibility is judged relative to the box, so a hidden overlay
        // does not change the result.
        if (!found || (w->isVisibleTo(m_contentView) && !found->isVisibleTo(m_contentView)))
            found = w;
    }
    return found;
}

QLabel *HomeMaskView::makeLabel(QWidget *parent, const QString &value, qreal size, const QColor &color)
{
    // The pages place their texts on half points (57.5 from the top, 4.5 under the dial): a placed label
    // paints its text there rather than on the rounded point.
    auto *label = new PlacedLabel(parent);
    label->setText(value);
    label->setFont(Fonts::systemFont(size));
    label->setTextColor(color);
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(Style::rgb(color)));
    return label;
}

QWidget *HomeMaskView::newPage()
{
    auto *page = new QWidget(m_contentView);
    page->setObjectName(QStringLiteral("homeMaskPage"));
    // The page begins under the header and ends at the box's foot. Its width is the box's width at
    // this moment.
    ExactPlacement::place(page, QRectF(0, kHeaderHeight, m_contentView->width(), kBoxHeight - kHeaderHeight));
    // Shown by the builder once its views are in: a view added to a showing parent stays hidden.
    page->hide();
    return page;
}

void HomeMaskView::hideStepsBut(int step)
{
    // List position plus one is the step number, so the order here must match the numbering. Pages
    // not built yet are null and are passed over.
    const QList<QWidget *> pages{m_step1View, m_step2View, m_step3View, m_step4View, m_step5View};
    for (int i = 0; i < pages.size(); ++i)
        if (pages.at(i) && i + 1 != step)
            pages.at(i)->hide();
}

QPushButton *HomeMaskView::maxScoreButton() const
{
    return m_maxScoreButton;
}

QPushButton *HomeMaskView::dontKnowButton() const
{
    return m_dontKnowButton;
}

BarChartView *HomeMaskView::rankingBarChart() const
{
    return m_rankingBarChart;
}

void HomeMaskView::discardPage(QWidget *page)
{
    // A page built anew replaces the old one, which leaves the box at once (its tags go with it).
    if (!page)
        return;
    // Removing the parent takes the page and its views out of findChildren at once, so viewWithTag
    // cannot return an old view. The deletion itself waits for the event loop, because the call
    // may come from a signal of a control on that very page. The caller must then replace its
    // pointer, as the page builders do.
    page->hide();
    page->setParent(nullptr);
    page->deleteLater();
}

// Gives the lowest-numbered page that is not hidden, or 0 when there is none. It asks isHidden
// rather than isVisible, so the answer holds even while the overlay itself is not on screen.
int HomeMaskView::visibleStep() const
{
    const QList<QWidget *> pages{m_step1View, m_step2View, m_step3View, m_step4View, m_step5View};
    for (int i = 0; i < pages.size(); ++i)
        if (pages.at(i) && !pages.at(i)->isHidden())
            return i + 1;
    return 0;
}

void HomeMaskView::setHeaderTitle(const QString &title)
{
    m_headerButton->setText(title);
    m_headerButton->setAccessibleName(title);
    // Applies the style again with the remembered position, so a new title does not change whether
    // it is raised.
    setHeaderTitleRaised(m_headerTitleRaised);
}

void HomeMaskView::setHeaderTitleRaised(bool raised)
{
    m_headerTitleRaised = raised;
    // A bottom padding of 15 moves the centred title up by half of it.
    m_headerButton->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none; padding-bottom: %2px; }")
            .arg(Style::rgb(Style::kBlue))
            .arg(raised ? 15 : 0));
}

void HomeMaskView::setInfoLine(const QString &value, bool shown)
{
    // A null string keeps the present text, which lets a caller change the visibility alone.
    if (!value.isNull())
        m_infoLine->setText(value);
    m_infoLine->setVisible(shown);
    // The title follows the info line: raised while the line straddles the header, centred without it.
    setHeaderTitleRaised(shown);
}

void HomeMaskView::setActionTitle(const QString &key)
{
    m_actionButton->setText(Strings::localized(key));
}

void HomeMaskView::handleActionButtonState(QPushButton *button, bool enabled)
{
    if (!button)
        return;
    button->setEnabled(enabled);
    const QColor background = enabled ? Style::kBlue : Style::kDisabledGrey;
    // Buttons that paint their own face take the colour directly; a plain push button gets it
    // through a style sheet.
    if (auto *painted = qobject_cast<ActionButton *>(button))
        painted->setBackgroundColor(background);
    else
        button->setStyleSheet(Style::actionStyle(background));
}

void HomeMaskView::showHUD(const QString &value)
{
    ProgressHUD::showInfo(value, ProgressHUD::MaskType::Clear);
}

void HomeMaskView::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    // A tap beside the fields closes the keyboard, unless the field being edited may not stop yet.
    endEditing(false);
}

void HomeMaskView::endEditing(bool force)
{
    QWidget *focus = focusWidget();
    // Only a line edit inside the overlay is made to give up the focus; a focused button or slider
    // keeps it.
    if (!focus || !isAncestorOf(focus) || !qobject_cast<QLineEdit *>(focus))
        return;
    // clearFocus delivers the focus-out event before it returns, so the flag is up exactly while
    // the focus handlers run. Resetting it afterwards keeps a later, ordinary loss of focus from
    // counting as forced.
    m_forcedEndEditing = force;
    focus->clearFocus();
    m_forcedEndEditing = false;
}

// --- the action ---

void HomeMaskView::clickActionButton()
{
    // Each click drops the one still waiting, so a quick double click runs the action once,
    // kActionDelayMs after the last click.
    m_pendingAction.cancel();
    m_pendingAction = StepClock::schedule(kActionDelayMs, this, [this] { handleClickAction(); });
}

void HomeMaskView::handleClickAction()
{
    m_skipButton->hide();
    // After a direct entry there is no page sequence to follow: the score page submits its score,
    // and in every other case the shares are saved. The page checks for null first, since the
    // score page may never have been built.
    if (m_isDirectAddScore) {
        if (m_step3View && !m_step3View->isHidden())
            m_scoreStep->runAction();
        else
            saveUserConfig();
        m_actionButton->raise();
        return;
    }
    // The step is read from the page that shows when the delay has passed, not from the moment of
    // the click.
    switch (visibleStep()) {
    case 1: {
        setInfoLine(QString(), false);
        setActionTitle(QStringLiteral("action_next"));
        // Two provinces replace the stored maximum score, 江苏 with 480 and 海南 with 900; for others
        // the stored value stays. This happens before the host is called, so the host already
        // finds the new value in the store.
        const QString province = Stored::currentLocation();
        if (province == QStringLiteral("江苏"))
            Stored::storeUserValues({{Stored::kMaxScoreKey, QStringLiteral("480")}});
        else if (province == QStringLiteral("海南"))
            Stored::storeUserValues({{Stored::kMaxScoreKey, QStringLiteral("900")}});
        if (HomeMaskViewDelegate *host = delegate())
            // The statistics the host receives are its own to show; the overlay has closed by then.
            host->gotoSubmitEducationBasicInfo([](const QVariantMap &) {});
        // The first page does not open another one itself: after handing over to the host it
        // closes the overlay.
        clickSkip();
        break;
    }
    case 2:
        setHeaderTitle(Style::text("home_mask_title1"));
        setInfoLine(Style::text("home_mask_type_info2"), true);
        // The next page opens with nothing entered, so the action is disabled until its fields
        // call for it.
        handleActionButtonState(m_actionButton, false);
        // The indicator counts separately from the steps: position 1 goes with the score page
        // (step 3) and position 2 with the shares page (step 5).
        static_cast<PageIndicatorView *>(m_pageIndicator)->switchPage(1);
        loadStep3();
        break;
    case 3:
        // The result can be ignored here: when a rule stops the submission, the score page simply
        // stays open.
        m_scoreStep->runAction();
        break;
    case 4:
        setHeaderTitle(Style::text("home_mask_title1"));
        setInfoLine(Style::text("home_mask_type_info3"), true);
        setActionTitle(QStringLiteral("action_sure"));
        // The shares page enables the button again as soon as one of its sliders moves.
        handleActionButtonState(m_actionButton, false);
        static_cast<PageIndicatorView *>(m_pageIndicator)->switchPage(2);
        loadStep5();
        break;
    case 5:
        saveUserConfig();
        break;
    default:
        break;
    }
    // The pages loaded above may be new and would then lie over the button.
    m_actionButton->raise();
}

void HomeMaskView::clickSkip()
{
    // Editing ends before the fade begins, so the field's end-of-editing rules run while the
    // overlay still shows.
    endEditing();
    hiddenMaskView();
}

void HomeMaskView::hiddenMaskView()
{
    // The view's one fade: the host showing the overlay again fades it in from where this one stands
    // and this one stops, so it cannot end by hiding the overlay again (and taking the keyboard from
    // its field) after it came back. At alpha 0 it hides.
    ViewAlpha::fade(this, 0.0, kFadeMs);
}

// Opens a single page for the host, outside the normal sequence. The flag set here makes the
// action button finish that page instead of leading to the next step.
void HomeMaskView::loadStep(int step)
{
    m_isDirectAddScore = true;
    // The page builders by number; 4 needs the host's answer and has no entry of its own.
    switch (step) {
    case 1: loadStep1(); break;
    case 2: loadStep2(); break;
    case 3: loadStep3(); break;
    case 5: loadStep5(); break;
    default: LOG_WARN(QStringLiteral("wizard: no direct entry at step %1").arg(step)); break;
    }
    if (step == 3) {
        // Must follow loadStep3, since the score fields do not exist before their page is built.
        m_scoreStep->prepareDirectScoreEntry();
        setHeaderTitle(Style::text("home_mask_title1"));
        setInfoLine(Style::text("home_mask_type_info2"), true);
        setActionTitle(QStringLiteral("action_sure"));
        handleActionButtonState(m_actionButton, false);
    } else if (step == 5) {
        // Sets the text alone and not through setInfoLine, so the line's visibility and the header
        // title's position stay as they were.
        m_infoLine->setText(Style::text("home_mask_type_info3"));
        m_skipButton->hide();
    }
    // With only one page to complete, the indicator has no progress to show.
    m_pageIndicator->hide();
    m_actionButton->raise();
}

// --- step 1: province and track ---

void HomeMaskView::loadStep1()
{
    // Rebuilt at each call, so the page shows the province stored now. The old page must be gone
    // before the new views are tagged, or viewWithTag could find the old buttons.
    hideStepsBut(1);
    discardPage(m_step1View);
    m_step1View = newPage();
    QWidget *page = m_step1View;

    QLabel *provinceLabel = makeLabel(page, Style::text("home_mask_gaokao_location"), 12, Style::kGreyText);
    provinceLabel->setObjectName(QStringLiteral("provinceLabel"));

    const QString province = Stored::currentLocation();
    // The province row lies on a half point (57.5): the button and its arrow paint themselves there.
    auto *provinceButton = new SelectPaintedButton(province, page);
    tag(provinceButton, TagProvinceButton);
    provinceButton->setFont(Fonts::systemFont(14));
    provinceButton->setTitleColors(Style::kDarkText);
    // The picture's inset of 20 on its right moves it alone 10 to the left.
    provinceButton->setImage(Images::named(QStringLiteral("Address_gray")), -kProvinceImageInsetRight / 2);
    provinceButton->setAccessibleName(Strings::localizedFormat(QStringLiteral("home_mask_province_button"), {province}));
    connect(provinceButton, &QPushButton::clicked, this, [this] { clickSelectLocation(); });

    auto *arrow = new ExactImageView(Images::named(QStringLiteral("down")), page);
    arrow->setObjectName(QStringLiteral("provinceArrow"));
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto *separator = new RuleView(QRectF(), Style::kLineGrey, page);
    separator->setObjectName(QStringLiteral("separator"));

    QLabel *trackLabel = makeLabel(page, Style::text("home_mask_gaokao_wenli"), 12, Style::kGreyText);
    trackLabel->setObjectName(QStringLiteral("trackLabel"));

    for (const bool science : {true, false}) {
        // The buttons lie on a half point (142.5 down the page): they paint their faces there.
        auto *button = new SelectPaintedButton(science ? Style::text("like") : Style::text("wenke"), page);
        button->setBorderColor(Style::kLineGrey);
        tag(button, science ? TagScienceButton : TagArtsButton);
        button->setFont(Fonts::systemFont(14));
        button->setCheckable(true);
        // Runs before the signals are connected, so preparing the button does not store a track.
        setTrackButtonSelected(button, false);
        // Clicking a checkable button changes its checked state first, so the toggled handler
        // below chooses the track and this one then repeats the choice. The repeat is harmless to
        // the result: the same button is marked and the same value stored.
        connect(button, &QPushButton::clicked, this, [this, button, science] {
            if (science)
                clickSelectLi(button);
            else
                clickSelectWen(button);
        });
        // A screen reader's toggle action flips the checked state without a click: it chooses the
        // track as a tap does, and the chosen track stays chosen.
        connect(button, &QPushButton::toggled, this, [this, button, science](bool on) {
            // The "selected" property holds the real choice. When it already agrees with the new
            // checked state, the change came from setTrackButtonSelected and there is nothing to
            // do; without this return that call would lead back into the choosing code. A tap on
            // the chosen track arrives here as off while the property says chosen, and the line
            // below restores the check.
            if (on == button->property("selected").toBool())
                return;
            if (!on)
                setTrackButtonSelected(button, true);
            else if (science)
                clickSelectLi(button);
            else
                clickSelectWen(button);
        });
    }

    QLabel *hint = makeLabel(page, Style::text("home_mask_gaokao_wenli_alert"), 10, Style::kGreyText);
    hint->setObjectName(QStringLiteral("trackHint"));

    // Reading order: province, science, arts. The tags can be looked up although the page is still
    // hidden, because the discarded page no longer takes part.
    chainTabOrder({provinceButton, viewWithTag(TagScienceButton), viewWithTag(TagArtsButton)});
    page->show();
    layoutSubviews();
}

// Changes nothing on the page itself; the button gets its new text in updateSelectedLocation when
// a location notification arrives.
void HomeMaskView::clickSelectLocation()
{
    if (HomeMaskViewDelegate *host = delegate())
        host->gotoSelectLocationFromMaskView();
}

void HomeMaskView::updateSelectedLocation(const QVariant &object)
{
    // Comes before the sender is checked, so any location notification brings the overlay to the
    // front of its siblings.
    raise();
    // The list holds the origin first and the province second. Anything that is not a list, or is
    // too short, yields an empty origin and is ignored below.
    const QVariantList parts = object.toList();
    if (parts.value(0).toString() != QStringLiteral("home"))
        return;
    const QString province = parts.value(1).toString();
    // The cast gives null when the province page has not been built; the text is then skipped, but
    // the checks below still run.
    if (auto *button = qobject_cast<QPushButton *>(viewWithTag(TagProvinceButton))) {
        button->setText(province);
        button->setAccessibleName(Strings::localizedFormat(QStringLiteral("home_mask_province_button"), {province}));
    }
    // A province without data disables the action whatever track is stored. A usable one enables
    // it only if a track is stored; with no track yet, the button keeps its state until
    // handleWenLiButtonSelectState enables it.
    if (Stored::isProvinceWithoutData(province)) {
        showHUD(Strings::localizedFormat(QStringLiteral("home_alert_province_no_data"), {province}));
        handleActionButtonState(m_actionButton, false);
    } else if (!ToolsUtil::checkIsNull(Stored::userValue(Stored::kWenliKey))) {
        handleActionButtonState(m_actionButton, true);
    }
}

// The two track buttons exclude each other by hand: this one is marked and its track stored, then
// its counterpart is found by tag and cleared.
void HomeMaskView::clickSelectLi(QPushButton *button)
{
    handleWenLiButtonSelectState(button, QStringLiteral("li"));
    handleWenLiOtherButtonSelectState(qobject_cast<QPushButton *>(viewWithTag(TagArtsButton)));
}

void HomeMaskView::clickSelectWen(QPushButton *button)
{
    handleWenLiButtonSelectState(button, QStringLiteral("wen"));
    handleWenLiOtherButtonSelectState(qobject_cast<QPushButton *>(viewWithTag(TagScienceButton)));
}

void HomeMaskView::handleWenLiButtonSelectState(QPushButton *button, const QString &wenli)
{
    if (button && !isTrackButtonSelected(button))
        setTrackButtonSelected(button, true);
    else if (button)
        setTrackButtonSelected(button, true); // a tap on the chosen one keeps it chosen
    // The track is stored at the tap, not at the action button, so it remains even if the user
    // cancels the wizard afterwards.
    Stored::storeUserValues({{Stored::kWenliKey, wenli}});
    const QString province = Stored::currentLocation();
    // Without a usable province the action button keeps its state: the track is stored, and
    // picking a province later enables the action.
    if (!ToolsUtil::checkIsNull(province) && !Stored::isProvinceWithoutData(province))
        handleActionButtonState(m_actionButton, true);
}

void HomeMaskView::handleWenLiOtherButtonSelectState(QPushButton *button)
{
    if (button && isTrackButtonSelected(button))
        setTrackButtonSelected(button, false);
}

bool HomeMaskView::isTrackButtonSelected(const QPushButton *button) const
{
    return button && button->property("selected").toBool();
}

void HomeMaskView::setTrackButtonSelected(QPushButton *button, bool selected)
{
    // The property has to change before setChecked, which emits toggled at once. The handler
    // compares the two and returns when they agree; in the opposite order it would take this call
    // for a user's choice.
    button->setProperty("selected", selected);
    button->setChecked(selected); // screen readers read the choice as a checked state
    if (auto *face = qobject_cast<SelectPaintedButton *>(button)) {
        face->setTitleColors(selected ? QColor(Qt::white) : Style::kDarkText);
        face->setFill(selected ? Style::kBlue : QColor(Qt::white));
        // The picture's inset of 10 on its right moves it alone 5 to the left; the title keeps its place.
        face->setImage(Images::named(selected ? QStringLiteral("Choice White@2x") : QStringLiteral("Choice@2x")),
                       -kTrackImageInsetRight / 2);
    }
}

// --- step 2: the province's statistics ---

void HomeMaskView::loadStep2()
{
    // Builds the page with its titles but without figures; reLoadStep2 puts those in when the data
    // is there.
    hideStepsBut(2);
    discardPage(m_step2View);
    m_step2View = newPage();
    QWidget *page = m_step2View;
    makeLabel(page, Style::text("home_mask_apply_count"), 12, Style::kGreyText)->setObjectName(QStringLiteral("applyLabel"));
    makeLabel(page, Style::text("home_mask_enroll_count"), 12, Style::kGreyText)->setObjectName(QStringLiteral("enrollLabel"));
    for (const bool apply : {true, false}) {
        auto *bar = new ApplyColumnView(page);
        bar->setObjectName(apply ? QStringLiteral("applyBar") : QStringLiteral("enrollBar"));
        tag(bar, apply ? TagApplyBar : TagEnrollBar);
        bar->setAccessibleName(apply ? Style::text("home_mask_apply_count") : Style::text("home_mask_enroll_count"));
    }
    for (const bool ben : {true, false}) {
        auto *ring = new CircleView(page);
        ring->setObjectName(ben ? QStringLiteral("benRing") : QStringLiteral("outsideRing"));
        tag(ring, ben ? TagBenRing : TagOutsideRing);
        ring->setAttribute(Qt::WA_StyledBackground);
        ring->setStyleSheet(QStringLiteral("background: white;"));
        ring->perTitle = ben ? Style::text("home_mask_ben_online_rate") : Style::text("home_mask_other_enrol_rate");
    }
    // The layout runs before the bars build their contents, and the page is shown only after both.
    layoutSubviews();
    for (int t : {TagApplyBar, TagEnrollBar})
        static_cast<ApplyColumnView *>(viewWithTag(t))->loadSubviews();
    page->show();
}

void HomeMaskView::reLoadStep2(const QVariantMap &data)
{
    // Data can arrive when this page was never opened; there is then nothing to fill.
    if (!m_step2View)
        return;
    setHeaderTitle(Strings::format(QStringLiteral("%@%@%@"), {data.value(QStringLiteral("year")), Style::text("year"), Stored::currentLocation()}));
    const QList<QPair<int, QString>> bars{{TagApplyBar, QStringLiteral("people_cnt")}, {TagEnrollBar, QStringLiteral("enroll_cnt")}};
    for (const auto &[barTag, key] : bars) {
        // The cast is unchecked, here and for the rings below: these tags must stay on views of
        // exactly these types, and loadStep2 must have created them.
        auto *bar = static_cast<ApplyColumnView *>(viewWithTag(barTag));
        // Example: 250000 people give a width of 0.25. A count above a million gives more than 1,
        // as nothing caps it here.
        const qint64 count = NumberText::integerOf(data.value(key));
        // A full-width bar stands for a million; a missing count draws no bar.
        bar->widthPercentage = double(count) / 1000000.0;
        bar->labelText = ToolsUtil::checkIsNull(data.value(key)) ? QString() : data.value(key).toString();
        bar->reloadSubviews();
    }
    const QList<QPair<int, QString>> rings{{TagBenRing, QStringLiteral("bk_touch_ratio")},
                                           {TagOutsideRing, QStringLiteral("outside_touch_ratio")}};
    for (const auto &[ringTag, key] : rings) {
        auto *ring = static_cast<CircleView *>(viewWithTag(ringTag));
        double share = NumberText::doubleOf(data.value(key));
        // A value that is not a finite number becomes 0, so neither the ring nor its text receives
        // NaN or infinity.
        if (!std::isfinite(share))
            share = 0;
        ring->percentage = share;
        // The share is a fraction and the text a whole percent: 0.853 draws 0.853 of the ring's
        // scale and reads "85%".
        ring->perValue = Strings::format(QStringLiteral("%.0f%%"), {share * 100});
        ring->loadSubviews();
    }
}

// --- step 3: score, grade rank and grade size ---

void HomeMaskView::loadStep3()
{
    m_scoreStep->load();
}

bool HomeMaskView::textFieldShouldReturn(QLineEdit *)
{
    return true;
}

bool HomeMaskView::textFieldShouldEndEditing(QLineEdit *field)
{
    return m_scoreStep->applyEndOfEditingRules(field);
}

void HomeMaskView::textFieldDidBeginEditing(QLineEdit *)
{
    // Set from the start of editing until textFieldDidEndEditing clears it, whichever of the
    // fields is concerned.
    m_avoidingKeyboard = true;
}

void HomeMaskView::textFieldDidEndEditing(QLineEdit *)
{
    m_avoidingKeyboard = false;
}

void HomeMaskView::textFieldDidChanged()
{
    m_scoreStep->textChanged();
}

void HomeMaskView::prepareInput()
{
    m_scoreStep->prepareInput();
}

void HomeMaskView::clickChangeMaxScore()
{
    m_scoreStep->clickChangeMaxScore();
}

void HomeMaskView::alertView(AlertController *alert, int buttonIndex)
{
    m_scoreStep->alertView(alert, buttonIndex);
}

// Produces two lists that stay in step, one label and one count per entry. An empty entry is
// dropped from both; a missing score keeps its bar with a blank label; a negative or non-finite
// count becomes 0. So {score 600, people_cnt 12}, {}, {people_cnt -3} gives the labels "600" and
// blank, with the counts 12 and 0.
HomeMaskView::ChartsData HomeMaskView::composeChartsData(const QVariantList &scoreList)
{
    ChartsData data;
    for (const QVariant &item : scoreList) {
        const QVariantMap entry = item.toMap();
        if (entry.isEmpty())
            continue;
        const QVariant score = entry.value(QStringLiteral("score"));
        data.scores << (ToolsUtil::checkIsNull(score) ? QString() : score.toString());
        const double count = NumberText::doubleOf(entry.value(QStringLiteral("people_cnt")));
        data.counts << (std::isfinite(count) && count > 0 ? count : 0.0);
    }
    return data;
}

// --- step 4: where the score stands ---

void HomeMaskView::loadStep4(const QVariantMap &data)
{
    // Built anew for each answer, because the title, both lines and the chart are all made from
    // the data passed in.
    hideStepsBut(4);
    discardPage(m_step4View);
    m_step4View = newPage();
    QWidget *page = m_step4View;

    QLabel *title = makeLabel(page, Strings::localizedFormat(QStringLiteral("home_mask_score_ranking_title"),
                                                              {data.value(QStringLiteral("year"))}),
                              10, Style::kGreyText);
    title->setObjectName(QStringLiteral("rankingTitle"));

    // The ratio is a fraction and the line wants a percentage, so 0.62 is passed on as 62; a
    // non-finite value becomes 0.
    double winRatio = NumberText::doubleOf(data.value(QStringLiteral("win_ratio")));
    if (!std::isfinite(winRatio))
        winRatio = 0;
    const QVariant rankProvince = data.value(QStringLiteral("rank_province"));
    // Server values go into the markup as escaped text; a missing rank reads as a dash.
    const QString rankText = ToolsUtil::checkIsNull(rankProvince) ? QStringLiteral("-") : RichTextLabel::escape(rankProvince.toString());
    const QList<QPair<QString, QString>> lines{
        {QStringLiteral("beatLine"), Strings::localizedFormat(QStringLiteral("home_mask_beat_other_label"), {winRatio * 100, Stored::trackName()})},
        {QStringLiteral("rankLine"), Strings::localizedFormat(QStringLiteral("home_mask_ranking_in_province"), {Stored::trackName(), rankText})}};
    for (const auto &[name, markup] : lines) {
        // The beat line lies 40.5 down the page and its marker on its middle: both are painted there.
        auto *line = new PlacedLabel(page);
        line->setObjectName(name);
        line->setFont(Fonts::systemFont(12));
        line->setTextColor(Style::kDarkText);
        line->setRuns(RichTextLabel::parse(markup, Fonts::systemFont(12), Style::kDarkText));
        auto *marker = new PlacedLabel(page);
        // Each text line gets a grey marker, and the marker's object name is derived from the
        // line's so that the two can be told apart.
        marker->setObjectName(name == QStringLiteral("beatLine") ? QStringLiteral("beatMarker") : QStringLiteral("rankMarker"));
        marker->setRoundBackground(Style::kMarkerGrey);
        AccessibleTraits::setDecorative(marker);
    }

    const ChartsData chartData = composeChartsData(data.value(QStringLiteral("score_list")).toList());
    auto *chart = new BarChartView(page);
    chart->setObjectName(QStringLiteral("rankingBarChart"));
    chart->setChartMargins(18, 10, 5, 10);
    chart->setShowsValues(false);
    chart->setShowsYLabels(false);
    chart->setXLabelsAtEndsOnly(true);
    chart->setCaption(title->text());
    QList<BarChartView::Bar> bars;
    double top = 0;
    // One index serves both lists, which relies on composeChartsData adding to them in pairs. The
    // highest count found on the way becomes the top of the chart's scale: counts of 12, 40 and 7
    // give 40.
    for (int i = 0; i < chartData.scores.size(); ++i) {
        bars.append({chartData.scores.at(i), chartData.counts.at(i), Style::kChartBarGrey});
        top = qMax(top, chartData.counts.at(i));
    }
    chart->setBars(bars);
    chart->setYMax(top); // no counts at all: the chart's own scale, every bar empty
    chart->strokeChart();
    QLabel *caption = makeLabel(chart, Style::text("pepole_count"), 10, Style::kGreyText);
    caption->setObjectName(QStringLiteral("axisCaption"));
    // Points to the newest chart; the one before it goes with its discarded page.
    m_rankingBarChart = chart;
    chainTabOrder({chart});
    layoutSubviews();
    page->show();
}

// --- step 5: the school-level shares ---

void HomeMaskView::loadStep5()
{
    // Unlike the pages built in this class, the shares page is kept and shown again, so earlier
    // slider positions come back with it.
    m_sharesStep->load();
}

void HomeMaskView::changeSliderValue(CustomUISlider *slider)
{
    m_sharesStep->changeSliderValue(slider);
}

void HomeMaskView::changedSliderValue(CustomUISlider *slider)
{
    m_sharesStep->changedSliderValue(slider);
}

// Reached from the action button on the fifth page, and after a direct entry whenever the score
// page is not the one showing.
void HomeMaskView::saveUserConfig()
{
    m_sharesStep->saveUserConfig();
}

void HomeMaskView::clickSkipSchoolInfo()
{
    m_sharesStep->clickSkipSchoolInfo();
}

void HomeMaskView::gotoAnalysisScore()
{
    if (HomeMaskViewDelegate *host = delegate())
        host->gotoAnalysisScore();
}

void HomeMaskView::clickSelectZhongben(QPushButton *button)
{
    // setChecked has an effect only on a checkable button, so the button passed in must be one.
    if (button)
        button->setChecked(!button->isChecked());
}

void HomeMaskView::chainTabOrder(const QList<QWidget *> &controls)
{
    // The page's controls in reading order, then the action button and the skip button.
    QList<QWidget *> chain;
    // viewWithTag may have found nothing, so null entries are left out and the neighbours are
    // linked to each other: {a, null, b} becomes a, b, action, skip.
    for (QWidget *w : controls)
        if (w)
            chain << w;
    chain << m_actionButton << m_skipButton;
    // setTabOrder links two widgets at a time, so the chain is made pair by pair from the front.
    // The action and skip buttons are shared by the pages, and each call places them behind the
    // controls of the page just built.
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}
