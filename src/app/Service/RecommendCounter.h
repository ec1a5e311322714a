#pragma once

#include <QJsonObject>
#include <QObject>
#include <QVariantMap>

#include <optional>

// Asks how many schools and majors a recommendation filter leaves (a "num" recommendation request).
// Each ask overtakes the one before: only the answer to the latest is passed on. A refusal or an
// answer without both figures is no zero: failed says why (the server's message, or the
// server-down text) and the screen keeps its last figures.
class RecommendCounter : public QObject
{
    Q_OBJECT

public:
    explicit RecommendCounter(QObject *parent = nullptr);
    ~RecommendCounter() override;

    void count(const QVariantMap &body);
    // How many asks went out.
    int requests() const { return m_requests; }

signals:
    void counted(qint64 schools, qint64 majors);
    void failed(const QString &why);

private:
    void take(const std::optional<QJsonObject> &answer);

    int m_generation = 0;
    int m_requests = 0;
};
