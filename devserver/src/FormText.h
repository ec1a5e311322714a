#pragma once

#include <QString>

// The "zyb_info" text of a form save: a JSON object with "batch_list" (an array), and optionally "name",
// "remarks" and "zyb_id" (number or text). parse() throws ApiError 10002 for anything else.
struct FormText
{
    QString title;   // "name" trimmed to 40 characters, or the default title
    QString remarks; // at most 500 characters
    QString batches; // "batch_list" as compact JSON
    QString formId;  // empty for a new form

    static FormText parse(const QString &text);
};
