#pragma once
// The Eminence report: the evaluator's record of a chart as lines of text, with the exact blanks
// and tabs of its columns (the state texts keep their twenty characters).
#include <string>
#include <vector>

#include "reports/Eminence.h"

// The 49 lines that follow a chart's header: light of the time, the trigon lords, the four lots,
// Valens's lot indicators, the miscellaneous indicators and the score, closing with an empty line.
std::vector<std::string> EminenceReportBody(const EminenceRecord &r);
