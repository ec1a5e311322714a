#pragma once

#include <QString>

// What reverse geocoding says about a place, in the geocoder's language: the province or state
// ("广西壮族自治区") and the city ("南宁市").
struct LocationPlacemark
{
    QString administrativeArea;
    QString locality;
    QString country;
};
