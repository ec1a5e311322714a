#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;

// An alert (centred box) or an action sheet (list from the bottom) over the key window. Every action
// is a real button; tapping one closes the alert, then runs the action's handler. Tapping beside an
// action sheet counts as its cancel action.
class AlertController : public QWidget
{
    Q_OBJECT

public:
    enum class Style { Alert, ActionSheet };
    enum class ActionStyle { Default, Cancel, Destructive };

    AlertController(const QString &title, const QString &message, Style style = Style::Alert);
    ~AlertController() override;

    static AlertController *alert(const QString &title, const QString &message);
    static AlertController *actionSheet(const QString &title, const QString &message);

    QString title() const;
    QString message() const;
    Style style() const;

    QPushButton *addAction(const QString &title, ActionStyle style = ActionStyle::Default,
                           std::function<void()> handler = {});
    QLineEdit *addTextField(std::function<void(QLineEdit *)> configure = {});
    QList<QLineEdit *> textFields() const;
    QList<QPushButton *> actionButtons() const;
    QStringList actionTitles() const;
    // The colour of the actions' titles (destructive ones stay red) and the rounding of the panel's
    // corners, for a screen that draws its alerts in its own colours.
    void setActionTint(const QColor &tint);
    void setCornerRadius(qreal radius);

    // Shows it over the key window (or over the window of near when given).
    void show(QWidget *near = nullptr);
    // The alert shown last and still open (tests and automation).
    static AlertController *current();

    // Runs the action of that title as a tap would; false when there is none.
    bool triggerAction(const QString &title);

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Action
    {
        QString title;
        ActionStyle style;
        std::function<void()> handler;
        QPointer<QPushButton> button;
    };
    void build();
    void finish(int index);
    QRect panelRect() const;

    QString m_title;
    QString m_message;
    Style m_style;
    QList<Action> m_actions;
    QList<QPointer<QLineEdit>> m_fields;
    QWidget *m_panel = nullptr;
    qreal m_radius = 12;
    bool m_done = false;
};
