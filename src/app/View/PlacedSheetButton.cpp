#include "PlacedSheetButton.h"

#include "HairlineBorder.h"
#include "ui/ExactPlacement.h"

#include <QHash>
#include <QPaintEngine>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>
#include <cmath>

PlacedSheetButton::PlacedSheetButton(QWidget *parent) : QPushButton(parent)
{
    setCursor(Qt::PointingHandCursor);
}

QPushButton *PlacedSheetButton::faceStandIn(const QString &sheet)
{
    // Kept for the program's life (the application deletes them with its other windows at its end).
    static auto &standIns = *new QHash<QString, QPointer<QPushButton>>;
    QPointer<QPushButton> &standIn = standIns[sheet];
    if (!standIn) {
        standIn = new QPushButton;
        standIn->setAttribute(Qt::WA_DontShowOnScreen);
        standIn->setStyleSheet(sheet);
        standIn->ensurePolished();
    }
    return standIn;
}

void PlacedSheetButton::setFaceSheet(const QString &sheet)
{
    m_faceSheet = sheet;
    m_faceStandIn = sheet.isEmpty() ? nullptr : faceStandIn(sheet);
    update();
}

void PlacedSheetButton::setRim(const QColor &color, qreal cornerRadius)
{
    m_rimColor = color;
    m_rimRadius = cornerRadius;
    update();
}

QRectF PlacedSheetButton::faceRect(qreal ratio) const
{
    // The frame in the button's points at its size in whole points (the sheet lays the face out so),
    // its origin on the device pixel nearest it; the button's corner when it is drawn moved as a whole.
    const QRectF frame = ExactPlacement::drawnRect(this);
    ratio = std::max<qreal>(1.0, ratio);
    const QPointF at(std::floor(frame.left() * ratio + 0.5) / ratio, std::floor(frame.top() * ratio + 0.5) / ratio);
    return QRectF(at, QSizeF(ExactPlacement::frame(this).size().toSize()));
}

void PlacedSheetButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    // The ratio of what is painted into (a picture of the window may be taken at another than the
    // window's own).
    const QPaintDevice *target = painter.paintEngine() ? painter.paintEngine()->paintDevice() : painter.device();
    const QRectF face = faceRect(target->devicePixelRatioF());
    painter.translate(face.topLeft());
    QStyleOptionButton option;
    initStyleOption(&option);
    option.rect = QRect(QPoint(), face.size().toSize());
    if (!m_faceSheet.isEmpty() && !m_faceStandIn)
        m_faceStandIn = faceStandIn(m_faceSheet);
    // The stand-in's style draws the option of this button (its text, icon, font and states) as the
    // sheet's rules for those states say.
    if (m_faceStandIn)
        m_faceStandIn->style()->drawControl(QStyle::CE_PushButton, &option, &painter, m_faceStandIn);
    else
        painter.drawControl(QStyle::CE_PushButton, option);
    if (m_rimColor.isValid())
        HairlineBorder::paint(painter, QRectF(QPointF(), face.size()), m_rimColor, m_rimRadius);
}
