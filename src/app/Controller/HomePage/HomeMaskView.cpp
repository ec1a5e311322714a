#include "HomeMaskView.h"

#include "HomeMaskLayout.h"
#include "HomeMaskViewDelegate.h"
#include "Util/ToolsUtil.h"
#include "View/ApplyColumnView.h"
#include "View/CircleView.h"
#include "View/CustomUISlider.h"
#include "View/MeterPointerView.h"
#include "View/PageIndicatorView.h"
#include "foundation/Dispatch.h"
#include "foundation/Logger.h"
#include "foundation/NotificationCenter.h"
#include "foundation/NumberText.h"
#include "foundation/Strings.h"
#include "ui/AlertController.h"
#include "ui/Animations.h"
#include "ui/BarChartView.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/ProgressHUD.h"
#include "ui/RefusableTextField.h"
#include "ui/RichTextLabel.h"
#include "ui/ViewAlpha.h"

#include <QFocusEvent>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

const QColor kBlue(0, 170, 240);
const QColor kGreyText(181, 181, 181);
const QColor kDarkText(30, 30, 30);
const QColor kDisabledGrey(197, 197, 197);
const QColor kLineGrey(240, 240, 240);
const QColor kMarkerGrey(140, 140, 140);
const QColor kChartBarGrey(223, 223, 223);


const QString kMaxScoreKey = QStringLiteral("gaokao_max_score");
const QString kWenliKey = QStringLiteral("user_wenli");
const QString kLocationKey = QStringLiteral("current_location");
const QString kNoBkRatioKey = QStringLiteral("user_school_no_bk_ratio");

QString tr_(const char *key)
{
    return Strings::localized(QString::fromLatin1(key));
}

QString rgb(const QColor &c)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

QRect px(qreal x, qreal y, qreal w, qreal h)
{
    return QRect(qRound(x), qRound(y), qRound(qMax<qreal>(0, w)), qRound(qMax<qreal>(0, h)));
}

QVariant userValue(const QString &key)
{
    return ToolsUtil::getUserConfig().value(key);
}

void storeUserValues(const QVariantMap &values)
{
    QVariantMap config = ToolsUtil::getUserConfig();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        config.insert(it.key(), it.value());
    ToolsUtil::saveUserConfigToNSUserDefaults(config);
}

QString currentLocation()
{
    return ToolsUtil::getAppConfig().value(kLocationKey).toString();
}

bool isProvinceWithoutData(const QString &province)
{
    return province == QStringLiteral("西藏") || province == QStringLiteral("浙江");
}

QString trackName()
{
    return userValue(kWenliKey).toString() == QStringLiteral("wen") ? QStringLiteral("文科") : QStringLiteral("理科");
}

int previousYear()
{
    return ToolsUtil::getCurrentYear() - 1;
}

// The stored maximum score ("750" when absent).
qint64 storedMaxScore()
{
    const QVariant stored = userValue(kMaxScoreKey);
    return ToolsUtil::checkIsNull(stored) ? 750 : NumberText::integerOf(stored);
}

QString storedMaxScoreText()
{
    const QVariant stored = userValue(kMaxScoreKey);
    return ToolsUtil::checkIsNull(stored) ? QStringLiteral("750") : stored.toString();
}

QString actionStyle(const QColor &background)
{
    return QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 2px; }")
        .arg(rgb(background));
}

} // namespace

// --- construction ---

HomeMaskView::HomeMaskView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("homeMaskView"));
    setGeometry(frame);
    configureData();
    initUI();
}

HomeMaskView::~HomeMaskView()
{
    m_pendingAction.cancel();
    NotificationCenter::defaultCenter().removeObserver(this);
}

HomeMaskViewDelegate *HomeMaskView::delegate() const
{
    // The host is not owned: once it is gone the overlay calls nobody.
    return m_delegateObject || !m_delegate ? m_delegate : nullptr;
}

void HomeMaskView::setDelegate(HomeMaskViewDelegate *delegate)
{
    m_delegate = delegate;
    m_delegateObject = dynamic_cast<QObject *>(delegate);
    if (delegate && !m_delegateObject)
        LOG_WARN(QStringLiteral("wizard host is not an object; it must outlive the overlay"));
}

void HomeMaskView::configureData()
{
    if (ToolsUtil::checkIsNull(userValue(kMaxScoreKey)))
        storeUserValues({{kMaxScoreKey, QStringLiteral("750")}});
    NotificationCenter &center = NotificationCenter::defaultCenter();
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
    m_contentView->setAccessibleName(tr_("home_mask_title1"));

    m_headerButton = new QPushButton(m_contentView);
    tag(m_headerButton, TagHeaderButton);
    m_headerButton->setFont(Fonts::systemFont(12));
    // The title bar looks like a button but does nothing: the keyboard passes it by, a screen reader
    // reads its title.
    m_headerButton->setFocusPolicy(Qt::NoFocus);
    setHeaderTitle(tr_("home_mask_title1"));

    m_skipButton = new QPushButton(tr_("action_cancel"), m_headerButton);
    m_skipButton->setObjectName(QStringLiteral("homeMaskSkipButton"));
    m_skipButton->setFont(Fonts::systemFont(12));
    m_skipButton->setIcon(QIcon(Images::named(QStringLiteral("Right gray"))));
    m_skipButton->setIconSize(QSize(5, 9));
    m_skipButton->setLayoutDirection(Qt::RightToLeft); // the arrow right of the title
    m_skipButton->setCursor(Qt::PointingHandCursor);
    m_skipButton->setStyleSheet(
        QStringLiteral("QPushButton { color: white; background: transparent; border: none; padding: 0px; }"));
    connect(m_skipButton, &QPushButton::clicked, this, [this] { clickSkip(); });
    m_skipButton->hide();

    m_infoLine = new QLabel(tr_("home_mask_type_info1"), m_contentView);
    tag(m_infoLine, TagInfoLine);
    m_infoLine->setFont(Fonts::systemFont(12));
    m_infoLine->setAlignment(Qt::AlignCenter);
    m_infoLine->setStyleSheet(QStringLiteral("QLabel { color: %1; background: white; border-radius: 17px; }").arg(rgb(kBlue)));

    m_actionButton = new QPushButton(tr_("action_sure"), m_contentView);
    m_actionButton->setObjectName(QStringLiteral("homeMaskActionButton"));
    m_actionButton->setFont(Fonts::systemFont(14));
    m_actionButton->setCursor(Qt::PointingHandCursor);
    m_actionButton->setStyleSheet(actionStyle(kBlue));
    connect(m_actionButton, &QPushButton::clicked, this, [this] { clickActionButton(); });

    auto *indicator = new PageIndicatorView(m_contentView);
    tag(indicator, TagPageIndicator);
    m_pageIndicator = indicator;
    layoutSubviews();
    indicator->initUI();

    loadStep1();
    handleActionButtonState(m_actionButton, false);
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
    p.fillRect(rect(), QColor(0, 0, 0, qRound(0.6 * 255)));
}

// --- frame pieces ---

void HomeMaskView::tag(QWidget *view, int value)
{
    view->setProperty("tag", value);
}

QWidget *HomeMaskView::viewWithTag(int value) const
{
    if (!m_contentView)
        return nullptr;
    // Pages hidden behind the showing one may hold views of the same tag: the showing page's wins.
    QWidget *found = nullptr;
    for (QWidget *w : m_contentView->findChildren<QWidget *>()) {
        if (w->property("tag").toInt() != value || !w->property("tag").isValid())
            continue;
        if (!found || (w->isVisibleTo(m_contentView) && !found->isVisibleTo(m_contentView)))
            found = w;
    }
    return found;
}

QLabel *HomeMaskView::makeLabel(QWidget *parent, const QString &value, qreal size, const QColor &color)
{
    auto *label = new QLabel(value, parent);
    label->setFont(Fonts::systemFont(size));
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(rgb(color)));
    return label;
}

QWidget *HomeMaskView::newPage()
{
    auto *page = new QWidget(m_contentView);
    page->setObjectName(QStringLiteral("homeMaskPage"));
    page->setGeometry(px(0, kHeaderHeight, m_contentView->width(), kBoxHeight - kHeaderHeight));
    // Shown by the builder once its views are in: a view added to a showing parent stays hidden.
    page->hide();
    return page;
}

void HomeMaskView::hideStepsBut(int step)
{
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
    page->hide();
    page->setParent(nullptr);
    page->deleteLater();
}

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
    setHeaderTitleRaised(m_headerTitleRaised);
}

void HomeMaskView::setHeaderTitleRaised(bool raised)
{
    m_headerTitleRaised = raised;
    // A bottom padding of 15 moves the centred title up by half of it.
    m_headerButton->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none; padding-bottom: %2px; }")
            .arg(rgb(kBlue))
            .arg(raised ? 15 : 0));
}

void HomeMaskView::setInfoLine(const QString &value, bool shown)
{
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
    button->setStyleSheet(actionStyle(enabled ? kBlue : kDisabledGrey));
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
    if (!focus || !isAncestorOf(focus) || !qobject_cast<QLineEdit *>(focus))
        return;
    m_forcedEndEditing = force;
    focus->clearFocus();
    m_forcedEndEditing = false;
}

// --- the action ---

void HomeMaskView::clickActionButton()
{
    m_pendingAction.cancel();
    m_pendingAction = StepClock::schedule(kActionDelayMs, this, [this] { handleClickAction(); });
}

void HomeMaskView::handleClickAction()
{
    m_skipButton->hide();
    if (m_isDirectAddScore) {
        if (m_step3View && !m_step3View->isHidden())
            runStep3Action();
        else
            saveUserConfig();
        m_actionButton->raise();
        return;
    }
    switch (visibleStep()) {
    case 1: {
        setInfoLine(QString(), false);
        setActionTitle(QStringLiteral("action_next"));
        const QString province = currentLocation();
        if (province == QStringLiteral("江苏"))
            storeUserValues({{kMaxScoreKey, QStringLiteral("480")}});
        else if (province == QStringLiteral("海南"))
            storeUserValues({{kMaxScoreKey, QStringLiteral("900")}});
        if (HomeMaskViewDelegate *host = delegate())
            // The statistics the host receives are its own to show; the overlay has closed by then.
            host->gotoSubmitEducationBasicInfo([](const QVariantMap &) {});
        clickSkip();
        break;
    }
    case 2:
        setHeaderTitle(tr_("home_mask_title1"));
        setInfoLine(tr_("home_mask_type_info2"), true);
        handleActionButtonState(m_actionButton, false);
        static_cast<PageIndicatorView *>(m_pageIndicator)->switchPage(1);
        loadStep3();
        break;
    case 3:
        runStep3Action();
        break;
    case 4:
        setHeaderTitle(tr_("home_mask_title1"));
        setInfoLine(tr_("home_mask_type_info3"), true);
        setActionTitle(QStringLiteral("action_sure"));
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
    m_actionButton->raise();
}

void HomeMaskView::clickSkip()
{
    endEditing();
    hiddenMaskView();
}

void HomeMaskView::hiddenMaskView()
{
    QPointer<HomeMaskView> self(this);
    Animations::animateValue(this, ViewAlpha::alpha(this), 0.0, kFadeMs,
                             [self](qreal a) {
                                 if (self)
                                     ViewAlpha::setAlpha(self, a);
                             },
                             [self] {
                                 if (self)
                                     self->hide();
                             });
}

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
        prepareDirectScoreEntry();
        setHeaderTitle(tr_("home_mask_title1"));
        setInfoLine(tr_("home_mask_type_info2"), true);
        setActionTitle(QStringLiteral("action_sure"));
        handleActionButtonState(m_actionButton, false);
    } else if (step == 5) {
        m_infoLine->setText(tr_("home_mask_type_info3"));
        m_skipButton->hide();
    }
    m_pageIndicator->hide();
    m_actionButton->raise();
}

// --- step 1: province and track ---

void HomeMaskView::loadStep1()
{
    hideStepsBut(1);
    discardPage(m_step1View);
    m_step1View = newPage();
    QWidget *page = m_step1View;

    QLabel *provinceLabel = makeLabel(page, tr_("home_mask_gaokao_location"), 12, kGreyText);
    provinceLabel->setObjectName(QStringLiteral("provinceLabel"));

    const QString province = currentLocation();
    auto *provinceButton = new QPushButton(province, page);
    tag(provinceButton, TagProvinceButton);
    provinceButton->setFont(Fonts::systemFont(14));
    provinceButton->setIcon(QIcon(Images::named(QStringLiteral("Address_gray"))));
    provinceButton->setCursor(Qt::PointingHandCursor);
    provinceButton->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: transparent; border: none; padding-right: 20px; }").arg(rgb(kDarkText)));
    provinceButton->setAccessibleName(Strings::localizedFormat(QStringLiteral("home_mask_province_button"), {province}));
    connect(provinceButton, &QPushButton::clicked, this, [this] { clickSelectLocation(); });

    auto *arrow = new QLabel(page);
    arrow->setObjectName(QStringLiteral("provinceArrow"));
    arrow->setPixmap(Images::named(QStringLiteral("down")));
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto *separator = new QWidget(page);
    separator->setObjectName(QStringLiteral("separator"));
    separator->setAttribute(Qt::WA_StyledBackground);
    separator->setStyleSheet(QStringLiteral("background: %1;").arg(rgb(kLineGrey)));

    QLabel *trackLabel = makeLabel(page, tr_("home_mask_gaokao_wenli"), 12, kGreyText);
    trackLabel->setObjectName(QStringLiteral("trackLabel"));

    for (const bool science : {true, false}) {
        auto *button = new QPushButton(science ? tr_("like") : tr_("wenke"), page);
        tag(button, science ? TagScienceButton : TagArtsButton);
        button->setFont(Fonts::systemFont(14));
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        QIcon icon;
        icon.addPixmap(Images::named(QStringLiteral("Choice@2x")), QIcon::Normal, QIcon::Off);
        icon.addPixmap(Images::named(QStringLiteral("Choice White@2x")), QIcon::Normal, QIcon::On);
        button->setIcon(icon);
        button->setIconSize(QSize(14, 14));
        setTrackButtonSelected(button, false);
        connect(button, &QPushButton::clicked, this, [this, button, science] {
            if (science)
                clickSelectLi(button);
            else
                clickSelectWen(button);
        });
        // A screen reader's toggle action flips the checked state without a click: it chooses the
        // track as a tap does, and the chosen track stays chosen.
        connect(button, &QPushButton::toggled, this, [this, button, science](bool on) {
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

    QLabel *hint = makeLabel(page, tr_("home_mask_gaokao_wenli_alert"), 10, kGreyText);
    hint->setObjectName(QStringLiteral("trackHint"));

    chainTabOrder({provinceButton, viewWithTag(TagScienceButton), viewWithTag(TagArtsButton)});
    page->show();
    layoutSubviews();
}

void HomeMaskView::clickSelectLocation()
{
    if (HomeMaskViewDelegate *host = delegate())
        host->gotoSelectLocationFromMaskView();
}

void HomeMaskView::updateSelectedLocation(const QVariant &object)
{
    raise();
    const QVariantList parts = object.toList();
    if (parts.value(0).toString() != QStringLiteral("home"))
        return;
    const QString province = parts.value(1).toString();
    if (auto *button = qobject_cast<QPushButton *>(viewWithTag(TagProvinceButton))) {
        button->setText(province);
        button->setAccessibleName(Strings::localizedFormat(QStringLiteral("home_mask_province_button"), {province}));
    }
    if (isProvinceWithoutData(province)) {
        showHUD(Strings::localizedFormat(QStringLiteral("home_alert_province_no_data"), {province}));
        handleActionButtonState(m_actionButton, false);
    } else if (!ToolsUtil::checkIsNull(userValue(kWenliKey))) {
        handleActionButtonState(m_actionButton, true);
    }
}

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
    storeUserValues({{kWenliKey, wenli}});
    const QString province = currentLocation();
    if (!ToolsUtil::checkIsNull(province) && !isProvinceWithoutData(province))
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
    button->setProperty("selected", selected);
    button->setChecked(selected); // screen readers read the choice as a checked state
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid %3; padding-right: 10px; }")
                              .arg(selected ? QStringLiteral("white") : rgb(kDarkText),
                                   selected ? rgb(kBlue) : QStringLiteral("white"), rgb(kLineGrey)));
}

// --- step 2: the province's statistics ---

void HomeMaskView::loadStep2()
{
    hideStepsBut(2);
    discardPage(m_step2View);
    m_step2View = newPage();
    QWidget *page = m_step2View;
    makeLabel(page, tr_("home_mask_apply_count"), 12, kGreyText)->setObjectName(QStringLiteral("applyLabel"));
    makeLabel(page, tr_("home_mask_enroll_count"), 12, kGreyText)->setObjectName(QStringLiteral("enrollLabel"));
    for (const bool apply : {true, false}) {
        auto *bar = new ApplyColumnView(page);
        bar->setObjectName(apply ? QStringLiteral("applyBar") : QStringLiteral("enrollBar"));
        tag(bar, apply ? TagApplyBar : TagEnrollBar);
        bar->setAccessibleName(apply ? tr_("home_mask_apply_count") : tr_("home_mask_enroll_count"));
    }
    for (const bool ben : {true, false}) {
        auto *ring = new CircleView(page);
        ring->setObjectName(ben ? QStringLiteral("benRing") : QStringLiteral("outsideRing"));
        tag(ring, ben ? TagBenRing : TagOutsideRing);
        ring->setAttribute(Qt::WA_StyledBackground);
        ring->setStyleSheet(QStringLiteral("background: white;"));
        ring->perTitle = ben ? tr_("home_mask_ben_online_rate") : tr_("home_mask_other_enrol_rate");
    }
    layoutSubviews();
    for (int t : {TagApplyBar, TagEnrollBar})
        static_cast<ApplyColumnView *>(viewWithTag(t))->loadSubviews();
    page->show();
}

void HomeMaskView::reLoadStep2(const QVariantMap &data)
{
    if (!m_step2View)
        return;
    setHeaderTitle(Strings::format(QStringLiteral("%@%@%@"), {data.value(QStringLiteral("year")), tr_("year"), currentLocation()}));
    const QList<QPair<int, QString>> bars{{TagApplyBar, QStringLiteral("people_cnt")}, {TagEnrollBar, QStringLiteral("enroll_cnt")}};
    for (const auto &[barTag, key] : bars) {
        auto *bar = static_cast<ApplyColumnView *>(viewWithTag(barTag));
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
        if (!std::isfinite(share))
            share = 0;
        ring->percentage = share;
        ring->perValue = Strings::format(QStringLiteral("%.0f%%"), {share * 100});
        ring->loadSubviews();
    }
}

// --- step 3: score, grade rank and grade size ---

void HomeMaskView::loadStep3()
{
    m_skipButton->show();
    hideStepsBut(3);
    if (m_step3View) {
        m_step3View->show();
        return;
    }
    setActionTitle(QStringLiteral("action_next"));
    m_step3View = newPage();
    QWidget *page = m_step3View;

    auto *dial = new QLabel(page);
    tag(dial, TagDial);
    dial->setScaledContents(true);
    setDialImage(QStringLiteral("Table gray@2x"));

    m_pointer = new MeterPointerView(page);
    tag(m_pointer, TagPointer);

    QLabel *zero = makeLabel(page, QStringLiteral("0") + tr_("score"), 12, kGreyText);
    zero->setObjectName(QStringLiteral("zeroLabel"));
    QLabel *maxLabel = makeLabel(page, storedMaxScoreText(), 12, kGreyText);
    tag(maxLabel, TagMaxLabel);
    maxLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_maxScoreButton = new QPushButton(page);
    m_maxScoreButton->setObjectName(QStringLiteral("maxScoreButton"));
    QIcon ask;
    ask.addPixmap(Images::named(QStringLiteral("ask_gray")), QIcon::Normal);
    ask.addPixmap(Images::named(QStringLiteral("ask_blue")), QIcon::Active);
    m_maxScoreButton->setIcon(ask);
    m_maxScoreButton->setIconSize(QSize(15, 15));
    m_maxScoreButton->setCursor(Qt::PointingHandCursor);
    m_maxScoreButton->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    m_maxScoreButton->setAccessibleName(tr_("home_mask_change_max_score_button"));
    connect(m_maxScoreButton, &QPushButton::clicked, this, [this] { clickChangeMaxScore(); });

    QLineEdit *score = makeNumberField(page, TagScoreField, QStringLiteral("home_mask_type_score"));
    score->setAlignment(Qt::AlignCenter);
    score->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: 1px solid %1; border-radius: 28px; }").arg(rgb(kBlue)));
    QLineEdit *rank = makeNumberField(page, TagRankField, QStringLiteral("home_mask_grade_ranking_placeholder"));
    QLineEdit *size = makeNumberField(page, TagGradeSizeField, QStringLiteral("home_mask_grade_student_count_placeholder"));
    const QList<QPair<QLineEdit *, QString>> framed{{rank, QStringLiteral("home_mask_grade_ranking")},
                                                    {size, QStringLiteral("home_mask_grade_student_count")}};
    for (const auto &[field, key] : framed) {
        field->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: 1px solid %1; border-radius: 2px; }").arg(rgb(kBlue)));
        QLabel *label = makeLabel(field, Strings::localized(key), 12, kDarkText);
        label->setObjectName(QStringLiteral("fieldLabel"));
        label->setAlignment(Qt::AlignCenter);
        field->setTextMargins(70, 0, 0, 0);
        field->setAccessibleName(Strings::localized(key));
    }
    score->setAccessibleName(tr_("home_mask_type_score"));
    chainTabOrder({score, rank, size, m_maxScoreButton});
    layoutSubviews();
    page->show();
}

QLineEdit *HomeMaskView::makeNumberField(QWidget *parent, int fieldTag, const QString &placeholderKey)
{
    auto *field = new RefusableTextField(parent);
    tag(field, fieldTag);
    field->setFont(Fonts::systemFont(10));
    field->setPlaceholderText(Strings::localized(placeholderKey));
    // The number pad types digits only.
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    field->setShouldChangeCharacters([](const RefusableTextField::Range &, const QString &replacement) {
        return std::all_of(replacement.cbegin(), replacement.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    });
    field->installEventFilter(this);
    connect(field, &QLineEdit::textEdited, this, [this] { textFieldDidChanged(); });
    connect(field, &QLineEdit::returnPressed, this, [this, field] { textFieldShouldReturn(field); });
    return field;
}

bool HomeMaskView::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QLineEdit *>(watched);
    if (field && m_step3View && m_step3View->isAncestorOf(field)) {
        if (event->type() == QEvent::FocusIn) {
            if (m_keepsEditing == field)
                m_keepsEditing = nullptr;
            textFieldDidBeginEditing(field);
        } else if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            // The window losing its activation (an alert on top, another window, the window closing)
            // is not the person leaving the field: the field edits on when the window comes back.
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
                return QWidget::eventFilter(watched, event);
            if (m_keepsEditing && m_keepsEditing != field) {
                // Focus is on its way back to a field that refused to let go: this field only passes it on.
                textFieldDidEndEditing(field);
                return QWidget::eventFilter(watched, event);
            }
            const bool refusable = !m_forcedEndEditing && isVisible() && !AlertController::current();
            if (!textFieldShouldEndEditing(field) && refusable) {
                // The phone keeps the keyboard on a field that may not stop editing; here the focus
                // has moved already, so it is brought back.
                m_keepsEditing = field;
                QPointer<QLineEdit> keep(field);
                QPointer<HomeMaskView> self(this);
                Dispatch::mainAsync([self, keep] {
                    if (self && keep && keep->isVisible() && !AlertController::current())
                        keep->setFocus(Qt::OtherFocusReason);
                    else if (self)
                        self->m_keepsEditing = nullptr;
                });
            } else {
                textFieldDidEndEditing(field);
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool HomeMaskView::textFieldShouldReturn(QLineEdit *)
{
    return true;
}

bool HomeMaskView::textFieldShouldEndEditing(QLineEdit *field)
{
    return applyEndOfEditingRules(field);
}

void HomeMaskView::textFieldDidBeginEditing(QLineEdit *)
{
    m_avoidingKeyboard = true;
}

void HomeMaskView::textFieldDidEndEditing(QLineEdit *)
{
    m_avoidingKeyboard = false;
}

std::tuple<QLineEdit *, QLineEdit *, QLineEdit *> HomeMaskView::scoreFields() const
{
    return {qobject_cast<QLineEdit *>(viewWithTag(TagScoreField)), qobject_cast<QLineEdit *>(viewWithTag(TagRankField)),
            qobject_cast<QLineEdit *>(viewWithTag(TagGradeSizeField))};
}

bool HomeMaskView::fieldHoldsText(const QLineEdit *field) const
{
    return field && !ToolsUtil::checkIsNull(field->text());
}

bool HomeMaskView::applyEndOfEditingRules(QLineEdit *field)
{
    const auto [score, rank, size] = scoreFields();
    if (!score || !rank || !size)
        return true;
    if (field == score) {
        qint64 s = NumberText::intValue(score->text());
        const qint64 m = storedMaxScore();
        if (m > 0 && s > m) {
            s = m;
            score->setText(storedMaxScoreText());
            showHUD(tr_("home_mask_alert_cannot_great_than_max_score"));
        }
        setDialImage(s < 1 ? QStringLiteral("Table gray") : QStringLiteral("Table yellow"));
        // A maximum of 0 or less has no scale: the pointer rests at 0.
        turnPointer(m > 0 ? double(qBound<qint64>(0, s, m)) / double(m) * M_PI : 0.0);
    } else if (fieldHoldsText(size) && NumberText::intValue(size->text()) < NumberText::intValue(rank->text())) {
        showHUD(tr_("home_mask_alert_grade_data_error"));
        return false;
    }
    handleActionButtonState(m_actionButton, fieldHoldsText(score) && fieldHoldsText(rank)
                                                && (!size->isEnabled() || fieldHoldsText(size)));
    return true;
}

void HomeMaskView::textFieldDidChanged()
{
    const auto [score, rank, size] = scoreFields();
    if (!score || !rank || !size)
        return;
    const bool sizeGiven = !size->isEnabled() || fieldHoldsText(size);
    handleActionButtonState(m_actionButton, fieldHoldsText(score) && fieldHoldsText(rank) && sizeGiven
                                                && NumberText::intValue(size->text()) >= NumberText::intValue(rank->text()));
}

void HomeMaskView::prepareInput()
{
    QPointer<HomeMaskView> self(this);
    StepClock::after(kPrepareInputMs, this, [self] {
        if (!self)
            return;
        if (QWidget *score = self->viewWithTag(TagScoreField); score && score->isVisible())
            score->setFocus(Qt::OtherFocusReason);
    });
}

void HomeMaskView::prepareDirectScoreEntry()
{
    prepareInput();
    const QVariant storedSize = userValue(QStringLiteral("user_grade_count"));
    if (auto *size = qobject_cast<QLineEdit *>(viewWithTag(TagGradeSizeField)); size && !ToolsUtil::checkIsNull(storedSize)) {
        // The grade size is asked once: afterwards it shows, frameless and fixed.
        size->setEnabled(false);
        size->setText(storedSize.toString());
        size->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: none; color: %1; }").arg(rgb(kDarkText)));
    }
    setDialImage(QStringLiteral("Table gray"));
    turnPointer(0);
}

void HomeMaskView::setDialImage(const QString &name)
{
    m_dialImageName = name;
    if (auto *dial = qobject_cast<QLabel *>(viewWithTag(TagDial)))
        dial->setPixmap(Images::named(name));
}

void HomeMaskView::turnPointer(qreal angle)
{
    m_pointerTarget = angle;
    if (!m_pointer)
        return;
    QPointer<MeterPointerView> pointer(m_pointer);
    const qreal from = pointer->rotation();
    // A new turn replaces a running one from where the pointer stands.
    Animations::run(pointer, QStringLiteral("rotationAnimation"), kTurnMs,
                    [pointer, from, angle](qreal t) {
                        if (pointer)
                            pointer->setRotation(from + (angle - from) * t);
                    },
                    {}, QEasingCurve::InOutQuad);
}

void HomeMaskView::storeScoreInputs(bool gradeSize)
{
    QVariantMap values{{QStringLiteral("user_last_score"), viewWithTag(TagScoreField)->property("text")},
                       {QStringLiteral("user_grade_ranking"), viewWithTag(TagRankField)->property("text")}};
    if (gradeSize)
        values.insert(QStringLiteral("user_grade_count"), viewWithTag(TagGradeSizeField)->property("text"));
    storeUserValues(values);
}

bool HomeMaskView::runStep3Action()
{
    const auto [score, rank, size] = scoreFields();
    if (!score || !rank || !size)
        return false;
    // The fields give up editing first, so a score still being typed is clamped before it is stored;
    // a grade size below the rank stops the submission.
    for (QLineEdit *field : {score, rank, size})
        if (!applyEndOfEditingRules(field))
            return false;
    endEditing();

    if (m_isDirectAddScore) {
        storeScoreInputs(size->isEnabled());
        score->clear();
        rank->clear();
        if (HomeMaskViewDelegate *host = delegate())
            host->gotoSubmitLastScoreInfo({});
        const QVariant noRatio = userValue(kNoBkRatioKey);
        if (ToolsUtil::checkIsNull(noRatio) || noRatio.toString() == QStringLiteral("true")) {
            m_infoLine->setText(tr_("home_mask_type_info3"));
            loadStep5();
            m_actionButton->raise();
        }
        return true;
    }

    storeScoreInputs(true);
    setHeaderTitle(Strings::format(QStringLiteral("%@%@%@%@"), {currentLocation(), trackName(), score->text(), tr_("score")}));
    setInfoLine(QString(), false);
    setActionTitle(QStringLiteral("action_next"));
    score->clear();
    rank->clear();
    size->clear();
    QPointer<HomeMaskView> self(this);
    if (HomeMaskViewDelegate *host = delegate())
        host->gotoSubmitLastScoreInfo([self](const QVariantMap &data) {
            Dispatch::mainAsync([self, data] {
                if (!self)
                    return;
                self->loadStep4(data);
                self->m_actionButton->raise();
            });
        });
    return true;
}

void HomeMaskView::clickChangeMaxScore()
{
    endEditing();
    auto *alert = AlertController::alert(
        Strings::localizedFormat(QStringLiteral("home_mask_change_max_score"), {storedMaxScoreText()}), QString());
    alert->addTextField([](QLineEdit *field) {
        field->setPlaceholderText(tr_("home_mask_type_max_score"));
        field->setAccessibleName(tr_("home_mask_type_max_score"));
        field->setInputMethodHints(Qt::ImhDigitsOnly);
    });
    QPointer<HomeMaskView> self(this);
    QPointer<AlertController> ref(alert);
    alert->addAction(tr_("action_cancel"), AlertController::ActionStyle::Cancel, [self, ref] {
        if (self)
            self->alertView(ref, 0);
    });
    alert->addAction(tr_("action_sure"), AlertController::ActionStyle::Default, [self, ref] {
        if (self)
            self->alertView(ref, 1);
    });
    alert->show(this);
}

void HomeMaskView::alertView(AlertController *alert, int buttonIndex)
{
    if (buttonIndex != 1 || !alert || alert->textFields().isEmpty())
        return;
    const QString entry = alert->textFields().first()->text();
    // Digits only, parsed with an overflow check, within what an exam's full mark can be; anything
    // else keeps the stored maximum (a maximum of 0 would put every score at 0 and divide by it).
    bool ok = false;
    const int value = ToolsUtil::checkIsNumber(entry) ? entry.toInt(&ok) : 0;
    if (!ok || value < kLowestMaxScore || value > kHighestMaxScore) {
        showHUD(tr_("home_mask_alert_max_score_range"));
        return;
    }
    const QString stored = QString::number(value);
    storeUserValues({{kMaxScoreKey, stored}});
    if (auto *label = qobject_cast<QLabel *>(viewWithTag(TagMaxLabel)))
        label->setText(stored);
}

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
    hideStepsBut(4);
    discardPage(m_step4View);
    m_step4View = newPage();
    QWidget *page = m_step4View;

    QLabel *title = makeLabel(page, Strings::localizedFormat(QStringLiteral("home_mask_score_ranking_title"),
                                                              {data.value(QStringLiteral("year"))}),
                              10, kGreyText);
    title->setObjectName(QStringLiteral("rankingTitle"));

    double winRatio = NumberText::doubleOf(data.value(QStringLiteral("win_ratio")));
    if (!std::isfinite(winRatio))
        winRatio = 0;
    const QVariant rankProvince = data.value(QStringLiteral("rank_province"));
    // Server values go into the markup as escaped text; a missing rank reads as a dash.
    const QString rankText = ToolsUtil::checkIsNull(rankProvince) ? QStringLiteral("-") : RichTextLabel::escape(rankProvince.toString());
    const QList<QPair<QString, QString>> lines{
        {QStringLiteral("beatLine"), Strings::localizedFormat(QStringLiteral("home_mask_beat_other_label"), {winRatio * 100, trackName()})},
        {QStringLiteral("rankLine"), Strings::localizedFormat(QStringLiteral("home_mask_ranking_in_province"), {trackName(), rankText})}};
    for (const auto &[name, markup] : lines) {
        auto *line = new RichTextLabel(page);
        line->setObjectName(name);
        line->setBaseFont(Fonts::systemFont(12));
        line->setBaseTextColor(kDarkText);
        line->setMarkup(markup);
        auto *marker = new QWidget(page);
        marker->setObjectName(name == QStringLiteral("beatLine") ? QStringLiteral("beatMarker") : QStringLiteral("rankMarker"));
        marker->setAttribute(Qt::WA_StyledBackground);
        marker->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(rgb(kMarkerGrey)));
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
    for (int i = 0; i < chartData.scores.size(); ++i) {
        bars.append({chartData.scores.at(i), chartData.counts.at(i), kChartBarGrey});
        top = qMax(top, chartData.counts.at(i));
    }
    chart->setBars(bars);
    chart->setYMax(top); // no counts at all: the chart's own scale, every bar empty
    chart->strokeChart();
    QLabel *caption = makeLabel(chart, tr_("pepole_count"), 10, kGreyText);
    caption->setObjectName(QStringLiteral("axisCaption"));
    m_rankingBarChart = chart;
    chainTabOrder({chart});
    layoutSubviews();
    page->show();
}

// --- step 5: the school-level shares ---

void HomeMaskView::loadStep5()
{
    hideStepsBut(5);
    if (m_step5View) {
        m_step5View->show();
        return;
    }
    m_step5View = newPage();
    QWidget *page = m_step5View;

    QLabel *title = makeLabel(page, tr_("home_mask_location_score_title"), 10, kGreyText);
    title->setObjectName(QStringLiteral("sharesTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);

    const QList<std::tuple<int, int, QString, QString>> rows{
        {TagZhongbenLine, TagZhongbenSlider, QStringLiteral("home_mask_select_zhongben_rate"), QStringLiteral("home_mask_zhongben_slider")},
        {TagBenLine, TagBenSlider, QStringLiteral("home_mask_select_ben_rate"), QStringLiteral("home_mask_ben_slider")}};
    QList<QWidget *> order;
    for (const auto &[lineTag, sliderTag, formatKey, nameKey] : rows) {
        auto *line = new RichTextLabel(page);
        tag(line, lineTag);
        line->setBaseFont(Fonts::systemFont(12));
        line->setBaseTextColor(kDarkText);
        line->setNumberOfLines(0);
        QLabel *zero = makeLabel(page, QStringLiteral("0%"), 10, kBlue);
        zero->setObjectName(QStringLiteral("zeroPercent"));
        auto *slider = new CustomUISlider(page);
        tag(slider, sliderTag);
        slider->setRange(0, 100);
        slider->setValue(0);
        slider->setMinimumTrackTintColor(kBlue);
        slider->setMaximumTrackTintColor(QColor(220, 245, 255));
        slider->setAccessibleName(Strings::localized(nameKey));
        connect(slider, &QSlider::valueChanged, this, [this, slider] { changeSliderValue(slider); });
        connect(slider, &CustomUISlider::touchUpInside, this, [this, slider] { changedSliderValue(slider); });
        QLabel *hundred = makeLabel(page, QStringLiteral("100%"), 10, kBlue);
        hundred->setObjectName(QStringLiteral("hundredPercent"));
        updateShareLine(lineTag, formatKey, 0);
        order << slider;
    }

    m_dontKnowButton = new QPushButton(tr_("home_mask_select_i_dont_know"), page);
    m_dontKnowButton->setObjectName(QStringLiteral("dontKnowButton"));
    m_dontKnowButton->setFont(Fonts::systemFont(12));
    m_dontKnowButton->setCursor(Qt::PointingHandCursor);
    m_dontKnowButton->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none; }").arg(rgb(kDarkText)));
    connect(m_dontKnowButton, &QPushButton::clicked, this, [this] { clickSkipSchoolInfo(); });
    order << m_dontKnowButton;

    // The action button moves up, above the don't-know button (the layout sees the page).
    chainTabOrder(order);
    layoutSubviews();
    page->show();
}

void HomeMaskView::updateShareLine(int lineTag, const QString &formatKey, double share)
{
    if (auto *line = qobject_cast<RichTextLabel *>(viewWithTag(lineTag)))
        line->setMarkup(Strings::localizedFormat(formatKey, {previousYear(), share}));
}

std::pair<CustomUISlider *, CustomUISlider *> HomeMaskView::shareSliders() const
{
    return {qobject_cast<CustomUISlider *>(viewWithTag(TagZhongbenSlider)),
            qobject_cast<CustomUISlider *>(viewWithTag(TagBenSlider))};
}

void HomeMaskView::changeSliderValue(CustomUISlider *slider)
{
    const auto [keySlider, benSlider] = shareSliders();
    if (!keySlider || !benSlider)
        return;
    const int a = keySlider->value();
    const int b = benSlider->value();
    handleActionButtonState(m_actionButton, true);
    if (slider == keySlider) {
        updateShareLine(TagZhongbenLine, QStringLiteral("home_mask_select_zhongben_rate"), a);
        if (a > b) {
            // Raising the key-university share pushes the undergraduate share along.
            updateShareLine(TagBenLine, QStringLiteral("home_mask_select_ben_rate"), a);
            const QSignalBlocker quiet(benSlider);
            benSlider->setValue(a);
            benSlider->update();
        }
    } else if (slider == benSlider) {
        updateShareLine(TagBenLine, QStringLiteral("home_mask_select_ben_rate"), qMax(a, b));
    }
}

void HomeMaskView::changedSliderValue(CustomUISlider *)
{
    const auto [keySlider, benSlider] = shareSliders();
    if (!keySlider || !benSlider)
        return;
    const int a = keySlider->value();
    const int b = benSlider->value();
    if (b != 0 && a > b) {
        showHUD(tr_("home_mask_alert_zhongben_rate_error"));
        const QSignalBlocker quiet(benSlider);
        benSlider->setValue(qRound(m_bkRatioSliderValue));
        benSlider->update();
    } else {
        m_bkRatioSliderValue = b;
    }
    updateShareLine(TagBenLine, QStringLiteral("home_mask_select_ben_rate"), m_bkRatioSliderValue);
}

void HomeMaskView::saveUserConfig()
{
    const auto [keySlider, benSlider] = shareSliders();
    if (!keySlider || !benSlider)
        return;
    const int a = keySlider->value();
    const int b = benSlider->value();
    // The rule holds whatever the pointer did: a drag let go beside the slider skipped its check.
    if (b != 0 && a > b) {
        showHUD(tr_("home_mask_alert_zhongben_rate_error"));
        return;
    }
    hiddenMaskView();
    if (HomeMaskViewDelegate *host = delegate())
        host->gotoShowGuide();
    storeUserValues({{QStringLiteral("user_school_vip_bk_ratio"), a / 100.0},
                     {QStringLiteral("user_school_bk_ratio"), b / 100.0},
                     {kNoBkRatioKey, QStringLiteral("false")}});
    if (HomeMaskViewDelegate *host = delegate())
        host->gotoSaveUserConfig();
}

void HomeMaskView::clickSkipSchoolInfo()
{
    hiddenMaskView();
    if (HomeMaskViewDelegate *host = delegate())
        host->gotoShowGuide();
    storeUserValues({{kNoBkRatioKey, QStringLiteral("true")},
                     {QStringLiteral("user_school_vip_bk_ratio"), QString()},
                     {QStringLiteral("user_school_bk_ratio"), QString()}});
}

void HomeMaskView::gotoAnalysisScore()
{
    if (HomeMaskViewDelegate *host = delegate())
        host->gotoAnalysisScore();
}

void HomeMaskView::clickSelectZhongben(QPushButton *button)
{
    if (button)
        button->setChecked(!button->isChecked());
}

void HomeMaskView::chainTabOrder(const QList<QWidget *> &controls)
{
    // The page's controls in reading order, then the action button and the skip button.
    QList<QWidget *> chain;
    for (QWidget *w : controls)
        if (w)
            chain << w;
    chain << m_actionButton << m_skipButton;
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}
