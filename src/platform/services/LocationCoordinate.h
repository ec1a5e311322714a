#pragma once

// A place on Earth in degrees (WGS 84).
struct LocationCoordinate
{
    double latitude = 0;
    double longitude = 0;
};
