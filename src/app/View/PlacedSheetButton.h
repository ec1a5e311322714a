#pragma once

#include <QColor>
#include <QPointer>
#include <QPushButton>

// A push button styled by its sheet whose frame may fall between pixels (placed through
// ExactPlacement::place): it covers the whole points around the frame, where it takes taps and is
// announced, and draws its styled face there, moved onto the nearest device pixel as a drawing of the
// whole button moved there would lie, with a hairline rim when it has one. Drawn so, the view holding
// it draws straight through instead of taking a picture of itself for a moved drawing inside it.
class PlacedSheetButton : public QPushButton
{
    Q_OBJECT

public:
    explicit PlacedSheetButton(QWidget *parent = nullptr);

    // The face a push button styled by this sheet draws, drawn so without the sheet set on this button:
    // one hidden stand-in per sheet, styled once for the program, draws it, so a screen showing the
    // button does not send it (its polish, its showing and each paint) through the style-sheet
    // machinery's rule matching. An empty sheet draws the button's own style's face.
    void setFaceSheet(const QString &sheet);
    QString faceSheet() const { return m_faceSheet; }

    // A rim one device pixel wide inside the face (none by default).
    void setRim(const QColor &color, qreal cornerRadius);
    QColor rimColor() const { return m_rimColor; }
    // Where the face is drawn at the device pixel ratio, in the button's own points.
    QRectF faceRect(qreal ratio) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The stand-in that draws faces of the sheet (made with the first button that asks for it).
    static QPushButton *faceStandIn(const QString &sheet);

    QString m_faceSheet;
    QPointer<QPushButton> m_faceStandIn;
    QColor m_rimColor;
    qreal m_rimRadius = 0;
};
