/*
 * Reads the JSON text of a form save, refuses it without a batch list, clips the name and remarks,
 * and keeps the batches as text without checking their entries.
 */
#include "FormText.h"

#include "ApiError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

FormText FormText::parse(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    const QJsonObject form = doc.object();
    if (!doc.isObject() || !form.value("batch_list").isArray())
        throw ApiError{ApiError::ParameterTypeError, QStringLiteral("zyb_info is not a form")};
    FormText out;
    const QString name = form.value("name").toString().trimmed().left(40);
    out.title = name.isEmpty() ? QStringLiteral("我的志愿表") : name;
    out.remarks = form.value("remarks").toString().left(500);
    out.batches = QString::fromUtf8(QJsonDocument(form.value("batch_list").toArray()).toJson(QJsonDocument::Compact));
    // toString() gives an empty string for a JSON number, so a numeric id is printed as an integer
    // first.
    out.formId = form.value("zyb_id").isDouble() ? QString::number(form.value("zyb_id").toInteger())
                                                 : form.value("zyb_id").toString();
    return out;
}
