#pragma once
// The graphic ephemeris options as one model of the session: what its drawing reads as it
// stands, stored or not. The options dialog writes it as the user changes a box and follows
// its notices; the graphic ephemeris reads it, presets it for the heliacal phenomena and has it
// read again from the store, and never touches the dialog.
#include "core/SettingsModel.h"
#include "display/GraphEphOptions.h"

class ChartSession;

using TGraphEphModel = TSettingsModel<GraphEphOptions>;

// The session's, made at the first question; it lives as long as the session does.
TGraphEphModel &GraphEphModel(ChartSession &session);
// The options read again from the settings store; Restored follows.
void LoadGraphEphOptions(TGraphEphModel &model);
// The options written to the settings store; Saved follows.
void SaveGraphEphOptions(TGraphEphModel &model);
