#include "FirstNewFormView.h"

#include "FirstNewFormViewDelegate.h"
#include "NewFormStyle.h"
#include "foundation/Strings.h"
#include "ui/AccessibleTraits.h"
#include "ui/AttributedLabel.h"
#include "ui/Fonts.h"
#include "ui/ImageView.h"
#include "ui/Images.h"

#include <QLabel>
#include <QPushButton>

using namespace NewFormStyle;

namespace {
constexpr int kButtonMargin = 15;
constexpr int kButtonHeight = 48;
constexpr int kButtonBottom = 50;
constexpr int kStepsAboveButton = 80;
constexpr int kHighlightStart = 4; // the format holds exactly four characters before its figure
} // namespace

FirstNewFormView::FirstNewFormView(const QRect &frame, QWidget *parent)
    : BaseCustomView(frame, parent)
{
    setObjectName(QStringLiteral("FirstNewFormView"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void FirstNewFormView::setDelegate(FirstNewFormViewDelegate *delegate)
{
    m_delegate = delegate;
}

QPushButton *FirstNewFormView::startButton() const
{
    return m_start;
}

void FirstNewFormView::loadSubviews()
{
    if (m_start)
        return;
    m_picture = new ImageView(Images::named(QStringLiteral("volunteer_background")), this);
    AccessibleTraits::setDecorative(m_picture);
    m_title = label(Strings::localized(QStringLiteral("nf_main_title")), w375(25), kBlue, this);
    m_firstLine = label(Strings::localized(QStringLiteral("nf_subtitle_1")), w375(14), kGrey, this);

    const QString figure = Strings::localized(QStringLiteral("nf_subtitle_data_count"));
    const QString line = Strings::localizedFormat(QStringLiteral("nf_subtitle_2"), {figure});
    AttributedString runs(line, Fonts::systemFont(w375(14)), kGrey);
    runs.setColor(kOrange, kHighlightStart, int(figure.size()));
    m_secondLine = new AttributedLabel(this);
    m_secondLine->setAttributedText(runs);
    m_secondLine->setAccessibleName(line);
    m_secondLine->sizeToFit();

    m_stepPicture = new QLabel(this);
    AccessibleTraits::setDecorative(m_stepPicture); // the step names below it are read instead
    const QPixmap steps = Images::named(QStringLiteral("volunteer_progress"));
    m_stepPicture->setPixmap(steps);
    m_stepPicture->resize(steps.deviceIndependentSize().toSize());
    for (const char *key : {"nf_progress_score", "nf_progress_job", "nf_progress_analyze"})
        m_stepNames.append(label(Strings::localized(QLatin1String(key)), 12, kDark, this));

    m_start = new QPushButton(Strings::localized(QStringLiteral("nf_action_button_title")), this);
    m_start->setAccessibleName(m_start->text());
    m_start->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 16));
    m_start->setCursor(Qt::PointingHandCursor);
    m_start->setStyleSheet(QStringLiteral("QPushButton { color: white; background: rgb(0, 175, 240); border: none;"
                                          " border-radius: 3px; }"
                                          "QPushButton:focus { border: 2px solid rgb(0, 120, 180); }"));
    connect(m_start, &QPushButton::clicked, this, [this] {
        if (FirstNewFormViewDelegate *d = delegate())
            d->gotoNewForm();
    });
    layoutSubviews();
}

void FirstNewFormView::resizeEvent(QResizeEvent *event)
{
    BaseCustomView::resizeEvent(event);
    layoutSubviews();
}

void FirstNewFormView::layoutSubviews()
{
    if (!m_start)
        return;
    const int w = width();
    const int h = height();
    m_picture->setGeometry(0, 0, qRound(w375(375)), qRound(w375(383)));
    const qreal pictureCentre = m_picture->height() / 2.0;
    m_title->move((w - m_title->width()) / 2, qRound(pictureCentre - w375(24)) - m_title->height());
    m_firstLine->move((w - m_firstLine->width()) / 2, m_title->y() + m_title->height() + qRound(w375(24)));
    m_secondLine->move((w - m_secondLine->width()) / 2,
                       m_firstLine->y() + m_firstLine->height() / 2 + qRound(w375(15)));

    m_start->setGeometry(kButtonMargin, h - kButtonBottom - kButtonHeight, w - 2 * kButtonMargin, kButtonHeight);
    m_stepPicture->move((w - m_stepPicture->width()) / 2, m_start->y() - kStepsAboveButton - m_stepPicture->height());
    const QRect p = m_stepPicture->geometry();
    const qreal anchors[3] = {p.x() + 5.0, p.x() + p.width() / 2.0, p.x() + p.width() - 5.0};
    for (int i = 0; i < m_stepNames.size(); ++i) {
        QLabel *name = m_stepNames.at(i);
        name->move(qRound(anchors[i] - name->width() / 2.0), p.y() + p.height() + 14);
    }
}
