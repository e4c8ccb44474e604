#pragma once
// The tabular reports of the reports window, each a function from the report source to the lines
// it appends: essential dignities, lots, twelfth parts, planetary speed, decans, monomoiria and
// the heliacal phenomena of the birth.
#include "platform/TextRuns.h"
#include "reports/ReportBlocks.h"

class THeliacalScan;

TTextDocument DignitiesReport(const TReportSource &src);
// Works out the twenty further lots of the inner chart (and the outer one while a bi-wheel is
// shown) before listing them.
TTextDocument LotsReport(const TReportSource &src);
TTextDocument TwelfthPartsReport(const TReportSource &src);
TTextDocument SpeedReport(const TReportSource &src);
TTextDocument DecansReport(const TReportSource &src);
TTextDocument MonomoiriaReport(const TReportSource &src);
// The inner chart only; the scan is run through src.ChartAt and cleared again afterwards.
TTextDocument HeliacalReport(const TReportSource &src, THeliacalScan &scan);
