/*
 * Maps help context numbers to page addresses by searching one fixed table, which is built at the
 * first call and shared by all later ones.
 */
#include "platform/HelpTopics.h"

namespace Help {

const std::vector<TTopic> &Topics() {
  static const std::vector<TTopic> topics = {
      {ContentsContext, "index.html", ""},
      {3024, "chartentry.html", ""},
      {3043, "chartview.html", ""},
      {3052, "options.html", ""},
      {3068, "timelordsettings.html", ""},
      {3081, "chartdesigner.html", ""},
      {3089, "htmloptions.html", ""},
      {3105, "htmlreport.html", ""},
      {3128, "reports.html", ""},
      {3150, "graphicephemeris.html", ""},
      {3152, "graphicephemerisoptions.html", ""},
      {3166, "timelords.html", ""},
      {3167, "subperiods.html", ""},
      {3168, "agecalendar.html", ""},
  };
  return topics;
}

std::string TopicAddress(int context) {
  for (const TTopic &t : Topics())
    if (t.context == context) return *t.anchor ? std::string(t.page) + "#" + t.anchor : std::string(t.page);
  return {};
}

}  // namespace Help
