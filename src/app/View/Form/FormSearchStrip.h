#pragma once

#include <QPushButton>
#include <QString>
#include <QWidget>

// The white strip over the school picker's list: a hairline edge and, inside it, the grey search
// field with its glass and hint. The strip paints all of it in one view; the field's press is a
// button that draws nothing over the field, read by screen readers by the hint's words. A button
// holding two labels, a style sheet and two layouts made, polished and laid out the same pixels at
// every open.
class FormSearchStrip : public QWidget
{
    Q_OBJECT

public:
    FormSearchStrip(const QString &hint, QWidget *parent = nullptr);

    QPushButton *field() const { return m_field; }
    QString hint() const { return m_hint; }
    // The field, the glass and the hint in the strip's points.
    QRect fieldRect() const;
    QRect glassRect() const;
    QRect hintRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_hint;
    QPushButton *m_field = nullptr;
};
