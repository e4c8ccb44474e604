// The record in the user's folder of what was laid out there last, as a hand, another program or
// a torn write may leave it, under the list of the release. A file the user changed is replaced
// only where the record names it with the checksum of the user's own text, as a copy laid out
// before and never changed; a missing file is laid out, and the record ends as the list.
#include "ShippedFolders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const TShippedFolders folders = [] {
    TShippedFolders f;
    f.MakeShared();
    TShippedFolders::Put(f.Shared + "/" + ShippedListName, f.List());
    return f;
  }();
  const std::string_view text = InputText(data, size);
  const QByteArray record(text.data(), static_cast<qsizetype>(size));
  folders.EmptyWork();
  const QByteArray mine = "My own Aries\n", older = "Aries of an older release\n";
  TShippedFolders::Put(folders.Work + "/Data/Aries.txt", mine);
  TShippedFolders::Put(folders.Work + "/Template.html", older);
  TShippedFolders::Put(folders.Work + "/" + LaidOutListName, record);
  const QString told = LayOutShippedFiles(folders.Shared, folders.Work);
  FUZZ_CHECK(told.isEmpty(), told.toStdString());
  const std::map<QString, QByteArray> all = folders.Everything();
  const auto named = [&](const QByteArray &bytes, const QString &path) {
    for (const auto &[sum, listed] : ReadShippedList(text))
      if (listed == path && sum == TShippedFolders::Sum(bytes)) return true;
    return false;
  };
  const auto check = [&](const QString &path, const QByteArray &before) {
    const QByteArray now = all.at("work/" + path);
    FUZZ_CHECK(now == before || (now == folders.Files.at(path) && named(before, path)),
               path.toStdString() + " was replaced without the record naming it as laid out");
  };
  check("Data/Aries.txt", mine);
  check("Template.html", older);
  FUZZ_CHECK(all.at("work/Data/House1.txt") == folders.Files.at("Data/House1.txt"), "a missing file was not laid out");
  FUZZ_CHECK(all.at(QString("work/") + LaidOutListName) == folders.List(), "the record is not the list laid out");
  FUZZ_CHECK(all.size() == 2 * (folders.Files.size() + 1), "files came or went outside the two folders");
  return 0;
}
