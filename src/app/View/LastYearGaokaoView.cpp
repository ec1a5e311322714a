#include "LastYearGaokaoView.h"

#include "Util/ToolsUtil.h"
#include "View/ApplyColumnView.h"
#include "View/CircleView.h"
#include "foundation/NumberText.h"
#include "foundation/Strings.h"
#include "ui/Fonts.h"

#include <QLabel>

#include <cmath>

LastYearGaokaoView::LastYearGaokaoView(const QRect &frame, QWidget *parent) : BaseCustomView(frame, parent)
{
    setObjectName(QStringLiteral("lastYearGaokao"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("LastYearGaokaoView{background:white;}"));
}

void LastYearGaokaoView::loadSubviews()
{
    const auto makeLabel = [this](const char *key, int top) {
        auto *label = new QLabel(Strings::localized(QString::fromLatin1(key)), this);
        label->setFont(Fonts::systemFont(12));
        label->setStyleSheet(QStringLiteral("color:rgb(181,181,181);"));
        label->adjustSize();
        label->move(18, top);
        label->show();
        return label;
    };
    QLabel *apply = makeLabel("home_mask_apply_count", 33);
    QLabel *enroll = makeLabel("home_mask_enroll_count", apply->geometry().bottom() + 1 + 14);
    enroll->resize(apply->size());

    const auto makeBar = [this](int tag, const QString &key, QLabel *beside) {
        auto *bar = new ApplyColumnView(this);
        bar->setProperty("tag", tag);
        const QVariant value = infoDict.value(key);
        // A full-width bar stands for a million; an absent count reads "(null)" and draws no bar.
        bar->widthPercentage = double(NumberText::integerOf(value)) / 1000000.0;
        bar->labelText = Strings::format(QStringLiteral("%@"), {value});
        const int left = beside->geometry().right() + 1 + 18;
        bar->setGeometry(left, beside->y(), width() - left, beside->height());
        bar->loadSubviews();
        bar->show();
    };
    makeBar(2001, QStringLiteral("people_cnt"), apply);
    makeBar(2002, QStringLiteral("enroll_cnt"), enroll);

    const auto makeRing = [this](int tag, const char *titleKey, const QString &key, int x, int y) {
        auto *ring = new CircleView(this);
        ring->setProperty("tag", tag);
        ring->setStyleSheet(QStringLiteral("background:white;"));
        ring->perTitle = Strings::localized(QString::fromLatin1(titleKey));
        double share = NumberText::doubleOf(infoDict.value(key));
        if (!std::isfinite(share))
            share = 0;
        ring->percentage = share;
        ring->perValue = Strings::format(QStringLiteral("%.0f%%"), {share * 100});
        ring->setGeometry(x, y, 103, 103);
        ring->loadSubviews();
        ring->show();
    };
    const int ringTop = enroll->geometry().bottom() + 1 + 36;
    makeRing(2003, "home_mask_ben_online_rate", QStringLiteral("bk_touch_ratio"), 18, ringTop);
    makeRing(2004, "home_mask_other_enrol_rate", QStringLiteral("outside_touch_ratio"), width() - 18 - 103, ringTop);
}

ApplyColumnView *LastYearGaokaoView::bar(int tag) const
{
    for (auto *bar : findChildren<ApplyColumnView *>(Qt::FindDirectChildrenOnly))
        if (bar->property("tag").toInt() == tag)
            return bar;
    return nullptr;
}

CircleView *LastYearGaokaoView::ring(int tag) const
{
    for (auto *ring : findChildren<CircleView *>(Qt::FindDirectChildrenOnly))
        if (ring->property("tag").toInt() == tag)
            return ring;
    return nullptr;
}
