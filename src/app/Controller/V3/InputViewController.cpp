#include "InputViewController.h"

#include "Controller/V3/SelectLocationViewController.h"
#include "Network/BaseNetworkUtil.h"
#include "Network/BaseRequestInfo.h"
#include "Network/UserNetworkUtil.h"
#include "Util/RecommendFilter.h"
#include "Util/ToolsUtil.h"
#include "View/ActionButton.h"
#include "View/ActionItemButton.h"
#include "View/ScorePageContent.h"
#include "View/ScoreTextField.h"
#include "View/SelectItemChips.h"
#include "foundation/Dispatch.h"
#include "foundation/Logger.h"
#include "foundation/ModelReader.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Strings.h"
#include "services/LocationLookup.h"
#include "services/LocationProvider.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/NavigationController.h"
#include "ui/ScrollView.h"
#include "ui/TapGestureRecognizer.h"

#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>

namespace {
const QColor kBlue(0, 175, 240);
const QColor kGreyText(158, 158, 174);
const QColor kIdleText(202, 200, 212);
const QColor kBackground(246, 246, 246);
const QString kHome = QStringLiteral("home");
const QString kBeijing = QStringLiteral("北京");
constexpr int kFieldTop = 26;
constexpr int kFieldLeft = 20;
constexpr int kFieldHeight = 48;
constexpr int kChipHeight = 36;
constexpr int kDidChangeDelayMs = 10;

bool isUnsupportedProvince(const QString &name)
{
    return name == QStringLiteral("西藏") || name == QStringLiteral("浙江");
}

QString textOf(const QVariant &value)
{
    return ToolsUtil::checkIsNull(value) ? QString() : value.toString();
}
} // namespace

InputViewController::InputViewController(QObject *parent) : BaseViewController(parent) {}

InputViewController::~InputViewController() = default;

QScrollArea *InputViewController::mainScrollView() const { return m_mainScrollView; }
ScoreTextField *InputViewController::scoreTextField() const { return m_scoreTextField; }
ScorePageContent *InputViewController::pageContent() const { return m_content; }
SelectItemChips *InputViewController::trackChips() const { return m_trackChips; }
ActionItemButton *InputViewController::locationItemButton() const { return m_locationItemButton; }
ActionButton *InputViewController::actionButton() const { return m_actionButton; }

QString InputViewController::maxScoreForProvince(const QString &province)
{
    if (province == QStringLiteral("江苏"))
        return QStringLiteral("480");
    if (province == QStringLiteral("海南"))
        return QStringLiteral("900");
    return QStringLiteral("750");
}

QString InputViewController::trimProvinceName(const QString &name)
{
    QString out = name;
    out.remove(QStringLiteral("省"));
    out.remove(QStringLiteral("市"));
    if (out.size() < 4)
        return out;
    static const QStringList suffixes{QStringLiteral("壮族自治区"), QStringLiteral("回族自治区"),
                                      QStringLiteral("维吾尔自治区"), QStringLiteral("特别行政区"),
                                      QStringLiteral("特別行政區"), QStringLiteral("自治区")};
    for (const QString &suffix : suffixes) {
        if (out.endsWith(suffix))
            return out.remove(suffix);
    }
    return out;
}

bool InputViewController::validateNumber(const QString &text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

void InputViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    observe(SelectLocationViewController::kNotificationName,
            [this](const QVariant &object) { updateSelectedLocation(object); });
    initLocation();
}

void InputViewController::configureData()
{
    QVariantMap user = ToolsUtil::getUserConfig();
    if (!user.contains(QStringLiteral("gaokao_max_score"))) {
        user.insert(QStringLiteral("gaokao_max_score"), maxScoreForProvince(QString()));
        ToolsUtil::saveUserConfigToNSUserDefaults(user);
    }
}

void InputViewController::initUI()
{
    setTitle(Strings::localized(QStringLiteral("score_title")));
    buildViews();
    layoutViews();
    loadStoredProfile();
    // Every later change counts, whoever made it: typing, pasting, or a screen reader or automation
    // setting the text. (The stored score shown at set-up keeps the set-up rule of the button.)
    connect(m_scoreTextField, &QLineEdit::textChanged, this,
            [this] { Dispatch::after(kDidChangeDelayMs, this, [this] { textFieldDidChange(); }); });
}

void InputViewController::buildViews()
{
    QWidget *root = view();

    m_mainScrollView = new ScrollView(root);
    // The page itself is no stop for Tab: the controls on it are (field, chips, row, confirm).
    m_mainScrollView->setFocusPolicy(Qt::NoFocus);
    // The page paints the field's edge, the hint, the province picture and its words itself.
    QWidget *viewport = m_mainScrollView->viewport();
    QPalette pal; // only the page's colour set: every other role comes from around it
    pal.setColor(QPalette::Window, pageColor());
    viewport->setPalette(pal); // while it holds nothing yet to hand the change down to
    // Made in the viewport it is shown in: the area then takes it without moving it over. Its ground is
    // the viewport's colour, taken from there.
    m_content = new ScorePageContent(viewport);
    m_content->setAutoFillBackground(true);
    m_mainScrollView->setWidget(m_content);
    m_content->installEventFilter(this);

    m_scoreTextField = new ScoreTextField(m_content);
    m_scoreTextField->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 15));
    m_scoreTextField->setPlaceholderText(Strings::localized(QStringLiteral("score_placeholder")));
    m_scoreTextField->setAccessibleName(Strings::localized(QStringLiteral("score_placeholder")));
    // No frame and no panel of its own: the border is painted over it. Frame and panel off through the
    // palette, not a style sheet, which would put the field through the style-sheet machinery at its
    // polish and every paint. Text and cursor blue through the palette: a style sheet colour would
    // also tint the placeholder, which then reads like an entered score.
    m_scoreTextField->setFrame(false);
    QPalette fieldPalette = m_scoreTextField->palette();
    fieldPalette.setColor(QPalette::Base, Qt::transparent);
    fieldPalette.setColor(QPalette::Text, kBlue);
    fieldPalette.setColor(QPalette::PlaceholderText, kIdleText);
    m_scoreTextField->setPalette(fieldPalette);
    m_scoreTextField->installEventFilter(this);
    connect(m_scoreTextField, &QLineEdit::returnPressed, this, [this] { m_scoreTextField->clearFocus(); });

    m_content->setHint(Strings::localized(QStringLiteral("score_alert")), Fonts::systemFont(12), kGreyText);

    m_trackChips = new SelectItemChips([this](int chip) { chip == WenChip ? selectWen() : selectLi(); }, m_content);
    m_trackChips->addChip(Strings::localized(QStringLiteral("like")));
    m_trackChips->addChip(Strings::localized(QStringLiteral("wenke")));
    m_trackChips->setIconName(QStringLiteral("volunteer_selected"));
    m_trackChips->setCornerRadius(3);

    // From the chips down, everything hangs from the hint's foot + 18.5: on half points, drawn there.
    m_content->setPicture(Images::named(QStringLiteral("volunteer_achievement_address")));
    m_content->setWords(QStringLiteral("所在省份"), Fonts::systemFont(11), kGreyText);

    // Its text, the stored province or the request for one, comes with the stored profile.
    m_locationItemButton = new ActionItemButton(m_content);
    m_locationItemButton->setTextFont(Fonts::systemFont(15));
    m_locationItemButton->setTextColor(kBlue);
    new TapGestureRecognizer(m_locationItemButton, [this](TapGestureRecognizer *) { selectLocation(); });

    m_actionButton = new ActionButton(m_content);
    m_actionButton->setText(Strings::localized(QStringLiteral("action_sure")));
    m_actionButton->setTitleColor(Qt::white);
    m_actionButton->setFont(Fonts::systemFont(15));
    m_actionButton->setCornerRadius(3);
    connect(m_actionButton, &QPushButton::clicked, this, [this] { gotoDone(); });
}

QColor InputViewController::pageColor() const
{
    return kBackground;
}

void InputViewController::layoutViews()
{
    if (!m_mainScrollView)
        return;
    const QWidget *root = view();
    // The view's resize that its first show delivers brings the size it was laid out for already:
    // the hint is measured and the chips placed once per size.
    if (root->size() == m_laidOutFor)
        return;
    m_laidOutFor = root->size();
    const int w = root->width();
    m_mainScrollView->setGeometry(root->rect());
    // One point taller than what is visible, so the page always gives a little under a drag.
    // (The area has no frame and no bars, so its viewport is the whole view.)
    m_content->resize(w, root->height() + 1);

    const int fieldWidth = w - 2 * kFieldLeft;
    m_scoreTextField->setGeometry(kFieldLeft, kFieldTop, fieldWidth, kFieldHeight);
    const QRect field = m_scoreTextField->geometry();
    // A style sheet's half-point border comes out a whole point wide: the page paints the edge.
    m_content->setFieldEdge(field, kIdleText);

    const int hintWidth = fieldWidth - 15;
    const QRect hint(field.x() + 15, field.y() + field.height() + 9, hintWidth, m_content->hintHeightForWidth(hintWidth));
    m_content->setHintRect(hint);

    const qreal chipTop = hint.y() + hint.height() + 18.5;
    const qreal centre = field.x() + field.width() / 2.0;
    const qreal fieldRight = field.x() + field.width();
    // The chips cover the whole points around their half-point frames and draw at the frames.
    m_trackChips->setFrames({QRectF(field.x(), chipTop, centre - 1.5 - field.x(), kChipHeight),
                             QRectF(centre + 1.5, chipTop, fieldRight - (centre + 1.5), kChipHeight)});

    const QRectF image(QPointF(field.x(), chipTop + kChipHeight + 20), m_content->pictureSize());
    m_content->setPictureOrigin(image.topLeft());
    const QSizeF titleSize = m_content->wordsSize();
    const QRectF title(QPointF(image.right() + 6, image.top() + (image.height() - titleSize.height()) / 2), titleSize);
    m_content->setWordsFrame(title);
    // The row runs to the field's right edge, so its alert ("nothing chosen") has room beside the text.
    const qreal rowLeft = title.right() + 6;
    m_locationItemButton->placeAt(QRectF(rowLeft, image.top(), fieldRight - rowLeft, image.height()));

    ExactPlacement::place(m_actionButton, QRectF(field.x(), image.bottom() + 25, field.width(), kFieldHeight));
}

void InputViewController::loadStoredProfile()
{
    const QVariantMap user = ToolsUtil::getUserConfig();
    const QVariantMap app = ToolsUtil::getAppConfig();
    const QString score = textOf(user.value(QStringLiteral("user_last_score")));
    const QString location = textOf(app.value(QStringLiteral("current_location")));

    m_actionButton->setEnabled(!score.isEmpty() && !location.isEmpty());
    if (!score.isEmpty()) {
        m_scoreTextField->setText(score);
        selectScore = score;
    }
    if (!location.isEmpty()) {
        showProvince(location);
        selectLocaiton = isUnsupportedProvince(location) ? QString() : location;
        if (isUnsupportedProvince(location))
            provinceRefused();
    } else {
        m_locationItemButton->setText(Strings::localized(QStringLiteral("score_select_location")));
    }
    const QString wenli = textOf(user.value(QStringLiteral("user_wenli")));
    selectWenli = wenli.isEmpty() ? QStringLiteral("li") : wenli;
    const bool wen = selectWenli == QStringLiteral("wen");
    m_trackChips->setSelected(WenChip, wen);
    m_trackChips->setSelected(LiChip, !wen);
}

void InputViewController::showInfoWhenVisible(const QString &text)
{
    // The picker posts its choice while it still covers this screen; an info text shown then would
    // be dropped, so it waits until this screen is back.
    if (isVisible())
        showHudInfo(text);
    else
        m_pendingInfo = text;
}

void InputViewController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    if (!m_pendingInfo.isEmpty()) {
        showHudInfo(m_pendingInfo);
        m_pendingInfo.clear();
    }
}

void InputViewController::showProvince(const QString &name)
{
    m_locationItemButton->setText(name);
    m_locationItemButton->setTextColor(kBlue);
}

void InputViewController::storeMaxScore(const QString &province)
{
    QVariantMap user = ToolsUtil::getUserConfig();
    user.insert(QStringLiteral("gaokao_max_score"), maxScoreForProvince(province));
    ToolsUtil::saveUserConfigToNSUserDefaults(user);
}

bool InputViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (isViewLoaded()) {
        if (watched == view() && event->type() == QEvent::Resize)
            layoutViews();
        else if (watched == m_content && event->type() == QEvent::MouseButtonPress)
            gotoEndEditing();
        else if (watched == m_scoreTextField && event->type() == QEvent::FocusIn)
            addAnalyticsEvent(QStringLiteral("score_score"));
        else if (watched == m_scoreTextField && event->type() == QEvent::FocusOut)
            textFieldDidEndEditing();
    }
    return BaseViewController::eventFilter(watched, event);
}

void InputViewController::selectLi()
{
    if (m_trackChips->isSelected(LiChip))
        return;
    m_trackChips->setSelected(LiChip, true);
    m_trackChips->setSelected(WenChip, false);
    selectWenli = QStringLiteral("li");
}

void InputViewController::selectWen()
{
    if (m_trackChips->isSelected(WenChip))
        return;
    m_trackChips->setSelected(WenChip, true);
    m_trackChips->setSelected(LiChip, false);
    selectWenli = QStringLiteral("wen");
}

void InputViewController::selectLocation()
{
    gotoEndEditing();
    addAnalyticsEvent(QStringLiteral("score_location"));
    SelectLocationViewController::pushFrom(this, kHome);
}

void InputViewController::updateSelectedLocation(const QVariant &object)
{
    const QStringList pair = object.toStringList();
    if (pair.size() < 2 || pair.at(0) != kHome)
        return;
    selectLocaiton = pair.at(1);
    showProvince(selectLocaiton);
    if (!ToolsUtil::checkIsNull(m_scoreTextField->text()))
        m_actionButton->setEnabled(true);
    m_locationItemButton->setIsShouldShowError(false);
    if (selectLocaiton == kBeijing)
        showInfoWhenVisible(Strings::localized(QStringLiteral("score_alert_cannot_calc_touch_ratio")));
    storeMaxScore(selectLocaiton);
}

void InputViewController::gotoEndEditing()
{
    m_scoreTextField->clearFocus();
    // Ends text editing only: a control the keyboard reached keeps its focus.
    if (QWidget *focus = view()->focusWidget(); focus && focus->testAttribute(Qt::WA_InputMethodEnabled))
        focus->clearFocus();
}

void InputViewController::textFieldDidChange()
{
    m_actionButton->setEnabled(!ToolsUtil::checkIsNull(selectLocaiton)
                               && !ToolsUtil::checkIsNull(m_scoreTextField->text()));
}

void InputViewController::textFieldDidEndEditing()
{
    selectScore = m_scoreTextField->text();
}

void InputViewController::gotoDone()
{
    gotoEndEditing();
    textFieldDidEndEditing();

    const int max = ToolsUtil::getUserConfig().value(QStringLiteral("gaokao_max_score")).toString().toInt();
    const int score = selectScore.toInt();
    if (ToolsUtil::checkIsNull(selectScore) || !validateNumber(selectScore) || score > max || score < 1) {
        showHudInfo(Strings::localized(QStringLiteral("score_alert_score_error")));
        m_scoreTextField->setFocus();
        return;
    }
    if (ToolsUtil::checkIsNull(selectLocaiton)) {
        m_locationItemButton->setIsShouldShowError(true);
        return;
    }
    if (ToolsUtil::checkIsNull(selectWenli))
        return;

    // Score and track are stored with the placement, once the server answered: stored alone, they
    // would stand beside the batch and filter of the previous score.
    addAnalyticsEvent(QStringLiteral("score_done"));
    getScoreLocation();
}

void InputViewController::getScoreLocation()
{
    BaseRequestInfo info;
    info.score = selectScore;
    info.wenli = selectWenli;
    // The profile as it was confirmed: later edits of the screen do not change what is placed.
    Placement placement{selectScore, selectWenli, selectLocaiton};
    // Only the answer to the latest confirmation counts, and only while the screen is still shown:
    // leaving it (or a new confirmation) drops the answer, and the stored profile stays as it was.
    const int generation = ++m_placementGeneration;
    QPointer<InputViewController> self(this);
    UserNetworkUtil().getScoreLocation(
        info, [self, generation, placement](const std::optional<QJsonObject> &answer) {
            if (self && generation == self->m_placementGeneration)
                self->handlePlacement(placement, answer);
        });
}

void InputViewController::viewWillDisappear(bool animated)
{
    ++m_placementGeneration;
    BaseViewController::viewWillDisappear(animated);
}

void InputViewController::handlePlacement(const Placement &placement, const std::optional<QJsonObject> &answer)
{
    const BaseNetworkUtil::ErrorCode error = BaseNetworkUtil::getErrorCode(answer);
    if (error.code != 0) {
        placementFailed(answer);
        return;
    }
    const QJsonObject data = answer->value(QStringLiteral("data")).toObject();
    const QString answeredBatch = ModelReader::toText(data.value(QStringLiteral("batch"))).value_or(QString());
    const QString batch = ToolsUtil::checkIsNull(answeredBatch) ? QStringLiteral("bk1") : answeredBatch;
    const QString diploma = ModelReader::toText(data.value(QStringLiteral("diploma"))).value_or(QString());

    // The whole profile changes in one save: score, track, placement and the filter's profile keys
    // (its other keys stay).
    QVariantMap userSet{{QStringLiteral("user_last_score"), placement.score},
                        {QStringLiteral("user_wenli"), placement.wenli},
                        {QStringLiteral("batch"), batch}};
    QStringList userRemove;
    if (ToolsUtil::checkIsNull(diploma))
        userRemove.append(QStringLiteral("user_diploma"));
    else
        userSet.insert(QStringLiteral("user_diploma"), diploma);
    RecommendFilter::merge({{QStringLiteral("batch"), batch},
                            {QStringLiteral("score"), placement.score},
                            {QStringLiteral("loc_name"), placement.location},
                            {QStringLiteral("wl"), placement.wenli}},
                           {}, userSet, userRemove);
    placementStored();
}

void InputViewController::placementStored()
{
    gotoBack();
}

void InputViewController::placementFailed(const std::optional<QJsonObject> &answer)
{
    // No answer at all is reported by the request frame's global overlay.
    const BaseNetworkUtil::ErrorCode error = BaseNetworkUtil::getErrorCode(answer);
    if (answer && !error.message.isEmpty())
        showHudInfo(error.message);
}

void InputViewController::initLocation()
{
    m_locationProvider = LocationProvider::create(this);
    m_locationLookup = new LocationLookup(m_locationProvider, this);
    connect(m_locationLookup, &LocationLookup::placemarksFound, this,
            [this](const LocationCoordinate &, const QList<LocationPlacemark> &placemarks) { onPlacemarks(placemarks); });
    connect(m_locationLookup, &LocationLookup::failed, this, &InputViewController::onLocationFailed);
    connect(m_locationProvider, &LocationProvider::locationUpdated, this, [this] { m_located = true; });
    m_locationLookup->start();
}

void InputViewController::onLocationFailed(const QString &error)
{
    // Refused or failed locating leaves the stored province in use and says nothing (on a device
    // without a location service that is every visit); only a place that could not be named is logged.
    if (m_located)
        LOG_ERROR(QStringLiteral("######An error occurred = %1").arg(error));
}

void InputViewController::onPlacemarks(const QList<LocationPlacemark> &placemarks)
{
    // The geocoder names places in the device's language; only Chinese names match the province list.
    if (placemarks.isEmpty() || !QLocale().uiLanguages().value(0).startsWith(QStringLiteral("zh")))
        return;
    const LocationPlacemark &place = placemarks.first();
    const QString province = trimProvinceName(place.administrativeArea);
    if (ToolsUtil::checkIsNull(province)) {
        LOG_ERROR(QStringLiteral("######No results were returned."));
        return;
    }
    const QString city = QString(place.locality).remove(QStringLiteral("市"));

    QVariantMap app = ToolsUtil::getAppConfig();
    app.insert(QStringLiteral("current_true_location"), province);
    app.insert(QStringLiteral("current_true_city"), city);
    if (ToolsUtil::checkIsNull(app.value(QStringLiteral("current_location")))) {
        app.insert(QStringLiteral("current_location"), province);
        selectLocaiton = province;
        showProvince(province);
        if (isUnsupportedProvince(province)) {
            showHudInfo(Strings::localizedFormat(QStringLiteral("home_alert_province_no_data"), {province}));
            selectLocaiton.clear();
            m_actionButton->setEnabled(false);
            provinceRefused();
        } else {
            // 北京 only warns: it is accepted as any other province.
            if (province == kBeijing)
                showHudInfo(Strings::localized(QStringLiteral("score_alert_cannot_calc_touch_ratio")));
            if (!ToolsUtil::checkIsNull(m_scoreTextField->text()))
                m_actionButton->setEnabled(true);
        }
    }
    ToolsUtil::saveAppConfigToNSUserDefaults(app);
    storeMaxScore(textOf(app.value(QStringLiteral("current_location"))));
}
