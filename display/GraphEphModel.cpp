/*
 * Keeps the session's one options model as a named child object and moves its values to and from a
 * settings store built for each call.
 */
#include "display/GraphEphModel.h"

#include "core/ChartSession.h"
#include "platform/SettingsStore.h"

namespace {
constexpr const char *kName = "GraphEphOptions";
}  // namespace

TGraphEphModel &GraphEphModel(ChartSession &session) {
  // The cast below relies on no other direct TSettingsNotices child bearing this name.
  if (auto *found = session.findChild<TSettingsNotices *>(kName, Qt::FindDirectChildrenOnly))
    return *static_cast<TGraphEphModel *>(found);
  auto *model = new TGraphEphModel;
  model->setObjectName(kName);
  model->setParent(&session);
  return *model;
}

void LoadGraphEphOptions(TGraphEphModel &model) {
  const TSettingsStore store;
  model.Restore([&](GraphEphOptions &o) { o.Load(store); });
}

void SaveGraphEphOptions(TGraphEphModel &model) {
  model.Save([](const GraphEphOptions &o) {
    TSettingsStore store;
    o.Save(store);
  });
}
