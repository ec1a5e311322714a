#pragma once

#include <QString>

// The fields every web page of the app gets: the student's track ("wl", unless the query already has a
// key named "wl"), the province ("loc_name") and "clear_visit_history=true". The opener's address is
// parsed as an address and kept as it is; only the added values are encoded. A setting that is not
// stored is added as an empty value (never as the text "(null)"), and the track not at all.
namespace WebPageDecoration {

QString decorate(const QString &address);
// Whether an encoded query ("a=1&b=2") has a field with this exact key.
bool queryHasKey(const QString &encodedQuery, const QString &key);

} // namespace WebPageDecoration
