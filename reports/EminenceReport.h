#pragma once
// The Eminence report: the evaluator's record of a chart as lines of text, with the exact blanks
// and tabs of its columns (the state texts keep their twenty characters).
#include <string>
#include <vector>

#include "platform/TextRuns.h"
#include "reports/Eminence.h"
#include "reports/ReportBlocks.h"

// The 49 lines that follow a chart's header: light of the time, the trigon lords, the four lots,
// Valens's lot indicators, the miscellaneous indicators and the score, closing with an empty line.
std::vector<std::string> EminenceReportBody(const EminenceRecord &r);

// Evaluates the inner chart and appends its block (the chart header closing with an empty line,
// then the body), then the same for the outer chart while a bi-wheel is shown; every line bold
// "Ms Sans Serif" 8 in black. The evaluator's record is left holding the last chart's values.
TTextDocument EminenceReport(const TReportSource &src, TEminenceEvaluator &eminence);
