#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

// The request fields of the select screen's three lists, built from the student's settings, and the
// body of the batch-list request. Pure: the settings are handed in.
namespace SelectConditions {

constexpr int kPageCount = 20;

// A stored setting as the text sent: texts as they are, numbers in their shortest form, the empty
// text when absent (or a list or dictionary).
QString settingText(const QVariantMap &settings, const char *key);

// The school list's conditions when nothing was chosen yet (12 fields).
QVariantMap defaultSchoolConditions(const QVariantMap &app, const QVariantMap &user);
// The major list's conditions when nothing was chosen yet (6 fields).
QVariantMap defaultMajorConditions(const QVariantMap &app, const QVariantMap &user);
// `into` with the school conditions' entries, then the major conditions' (a major entry wins).
QVariantMap merged(QVariantMap into, const QVariantMap &school, const QVariantMap &major);

// The level of a batch code ("bk1" -> "bk", "zk2" -> "zk"); empty for anything else.
QString diplomaOfBatch(const QString &batch);

// The saved scores as the JSON array text "score_list" ([{"score":600,"grade_rank":1200},...]); the
// empty text when there is none. Built by the JSON writer, so no stored value can change its shape.
QString batchScoreList(const QList<QVariantMap> &rows);
QVariantMap batchListParams(const QVariantMap &app, const QVariantMap &user, const QString &scoreList);

} // namespace SelectConditions
