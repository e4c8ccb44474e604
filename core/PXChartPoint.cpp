/*
 * Names the planet ruling a longitude's ten-degree part or single degree by counting through one
 * seven-name cycle.
 */
#include "core/PXChartPoint.h"

#include <cmath>

#include "platform/Rounding.h"

const char *const ChaldeanFromMars[7] = {"Mars", "Sun", "Venus", "Mercury", "Moon", "Saturn", "Jupiter"};

const int MonomoiriaOffsets[12] = {0, 0, -1, -2, 0, 0, -3, 0, -3, -6, -1, -2};

std::string DecanLordOf(double longitude) {
  // Written negated so that NaN is refused too.
  if (!(longitude >= 0.0 && longitude < 360.0)) return "undefined";
  int k = Trunc(longitude / 10.0);
  // The quotient can round up onto the next ten for a value just below it.
  if (10.0 * k > longitude) --k;
  return ChaldeanFromMars[k % 7];
}

std::string MoiraLordOf(double longitude) {
  int n = 0;
  if (longitude >= 0.0 && longitude < 360.0) {
    n = Trunc(longitude);
    // For 60.0, 60 - 1 = 59 and 59 % 7 = 3, Mercury. Offsets below 60 are zero, so n stays
    // non-negative.
    n += MonomoiriaOffsets[n / 30];
  }
  return ChaldeanFromMars[n % 7];
}

std::string TPXChartPointData::DecanLord() const { return DecanLordOf(position_); }

std::string TPXChartPointData::MoiraLord() const { return MoiraLordOf(position_); }
