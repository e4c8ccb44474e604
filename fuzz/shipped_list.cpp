// The list of shipped files as a damaged or hand-made installation may hold it, laid out into a
// new working folder as the start lays it out. Whatever the list says, nothing is written outside
// the working folder, and what is written there is the record or a copy of the shared folder's
// file of the same path.
#include "ShippedFolders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const TShippedFolders folders = [] {
    TShippedFolders f;
    f.MakeShared();
    return f;
  }();
  const std::string_view text = InputText(data, size);
  folders.EmptyWork();
  TShippedFolders::Put(folders.Shared + "/" + ShippedListName, QByteArray(text.data(), static_cast<qsizetype>(size)));
  LayOutShippedFiles(folders.Shared, folders.Work);
  const std::map<QString, QByteArray> all = folders.Everything();
  for (const auto &[path, bytes] : all) {
    if (path.startsWith("shared/")) {
      const QString shipped = path.mid(7);
      FUZZ_CHECK(shipped == ShippedListName || (folders.Files.count(shipped) && folders.Files.at(shipped) == bytes),
                 "the shared folder changed: " + path.toStdString());
      continue;
    }
    FUZZ_CHECK(path.startsWith("work/"), "written outside the working folder: " + path.toStdString());
    const QString laid = path.mid(5);
    if (laid == LaidOutListName) {
      FUZZ_CHECK(bytes == QByteArray(text.data(), static_cast<qsizetype>(size)), "the record is not the list");
      continue;
    }
    const auto shipped = all.find("shared/" + laid);
    FUZZ_CHECK(shipped != all.end() && shipped->second == bytes, "laid out what was not shipped there: " + path.toStdString());
  }
  return 0;
}
