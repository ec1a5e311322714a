#include "ui/SegmentedControl.h"

#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

// The control's face, read from what it draws at ratio 2.
namespace {

const QColor kTint(20, 120, 220);

QImage drawnAt2(QWidget &host)
{
    QPixmap pix(host.size() * 2);
    pix.setDevicePixelRatio(2);
    pix.fill(Qt::white);
    host.render(&pix);
    return pix.toImage();
}

// A host with a control of two segments at the frame, the second chosen.
std::unique_ptr<QWidget> hostWith(const QRectF &frame, SegmentedControl **made = nullptr)
{
    auto host = std::make_unique<QWidget>();
    host->resize(120, 50);
    auto *control = new SegmentedControl({QStringLiteral("院校"), QStringLiteral("专业")}, host.get());
    control->setTintColor(kTint);
    control->setSelectedSegmentIndex(1);
    control->setFrame(frame);
    if (made)
        *made = control;
    return host;
}

} // namespace

// A control drawn, moved and resized draws its outline and rim where its new frame lies, as a control
// made there draws them; and back at its first frame, as it first drew.
TEST(SegmentedControlTest, ItsOutlineFollowsItsFrameWhenMovedOrResized)
{
    const QRectF first(7.5, 5, 80, 29);
    SegmentedControl *control = nullptr;
    const auto host = hostWith(first, &control);
    const QImage before = drawnAt2(*host);
    for (const QRectF &frame : {QRectF(7.5, 5, 100, 29), QRectF(12, 10.5, 80, 29), QRectF(3.5, 2, 60, 40)}) {
        SCOPED_TRACE(QStringLiteral("%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height()).toStdString());
        control->setFrame(frame);
        const QImage moved = drawnAt2(*host);
        EXPECT_EQ(moved, drawnAt2(*hostWith(frame)));
        // The rim's right edge is tinted where the frame ends, half way down.
        const QPoint rightRim(int((frame.right() - 0.5) * 2), int(frame.center().y() * 2));
        EXPECT_EQ(moved.pixelColor(rightRim), kTint);
    }
    control->setFrame(first);
    EXPECT_EQ(drawnAt2(*host), before);
}
