#pragma once
// The page of the HTML report: a template's text with every tag "<#name params>" replaced by
// what a tag source gives for the name. Names are case-sensitive and parameters ignored;
// unknown tags give what the source gives (the report's source: nothing); everything else is
// copied as it stands, an unclosed "<#" included. Escaping of the chart's texts happens here,
// through the helpers below, once.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

using TTagSource = std::function<std::string(std::string_view name)>;

std::string FillTemplate(std::string_view templateText, const TTagSource &tag);

// Text made safe inside HTML, element or attribute: & < > " '.
std::string HtmlEscape(std::string_view text);
// A path for a SRC or HREF value: every byte but unreserved ones and "/" percent-encoded
// (blanks, "#", "?" too), then HTML-escaped.
std::string UrlAttribute(std::string_view path);

// The one file stem of a chart's files (GIF, page, dialogs' names): "/", "\", control
// characters and what Windows and FAT refuse (" * : < > ? |) become "_"; a device name of
// Windows (CON, NUL, COM1 ...) gets a "_" before its first dot; a stem of more than
// MaxFileStemBytes is cut there, where a character begins. None for a stem that is empty or
// begins with "." (it would name a hidden file or a folder above): the caller refuses it with a
// message and writes nothing. The page's texts keep the chart's name as it is.
constexpr size_t MaxFileStemBytes = 200;
std::optional<std::string> ChartFileStem(std::string_view chartName);
