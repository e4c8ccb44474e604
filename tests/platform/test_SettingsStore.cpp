#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <filesystem>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <functional>
#include <future>
#include <thread>
#include <unistd.h>

#include "platform/Convert.h"
#include "platform/FileWrite.h"
#include "platform/SaveFile.h"
#include "platform/SettingsStore.h"
#include "platform/GifWriter.h"
#include "platform/ReadFile.h"
#include "platform/RichTextDocument.h"
#include "support/DesktopLocale.h"
#include "support/TestEnv.h"

TEST(SettingsStore, SectionAndValueNamesMatchWithoutRegardToCase) {
  TTestEnv env;
  TSettingsStore store;
  EXPECT_EQ(store.FileName(), env.IniFile().toStdString());
  store.WriteString("Forms", "fMainTop", "120");
  EXPECT_EQ(store.ReadString("FORMS", "fmaintop", "0"), "120");
  EXPECT_EQ(store.ReadInteger("forms", "FMAINTOP", 0), 120);
  // A write under another spelling goes to the stored section, not a second one.
  store.WriteString("forms", "FMAINTOP", "130");
  EXPECT_EQ(store.ReadString("Forms", "fMainTop", "0"), "130");
  EXPECT_EQ(store.ReadSection("Forms").size(), 1u);
}

TEST(SettingsStore, DefaultsForMissingValues) {
  TTestEnv env;
  TSettingsStore store;
  EXPECT_EQ(store.ReadString("Options", "Nothing", "abc"), "abc");
  EXPECT_EQ(store.ReadInteger("Options", "Nothing", 7), 7);
  EXPECT_DOUBLE_EQ(store.ReadFloat("Options", "Nothing", 365.25), 365.25);
  EXPECT_TRUE(store.ReadBool("Options", "Nothing", true));
  EXPECT_FALSE(store.SectionExists("Options"));
}

TEST(SettingsStore, ValuesAreTextWithPointAndSwitches) {
  TTestEnv env;
  TSettingsStore store;
  store.WriteFloat("Settings", "YearLength", 365.25);
  store.WriteBool("Settings", "On", true);
  store.WriteBool("Settings", "Off", false);
  store.WriteString("Settings", "Text", "a, b; c = d");
  EXPECT_EQ(store.ReadString("Settings", "YearLength", ""), "365.25");
  EXPECT_EQ(store.ReadString("Settings", "On", ""), "1");
  EXPECT_EQ(store.ReadString("Settings", "Off", ""), "0");
  EXPECT_FALSE(store.ReadBool("Settings", "Off", true));
  EXPECT_EQ(store.ReadString("Settings", "Text", ""), "a, b; c = d");
  store.WriteString("Settings", "Bad", "12x");
  EXPECT_THROW(store.ReadInteger("Settings", "Bad", 0), EConvertError);
  try {
    store.ReadFloat("Settings", "Bad", 0);
    FAIL();
  } catch (const EConvertError &e) {
    EXPECT_EQ(std::string(e.what()), "The setting \"Bad\" of [Settings] in \"" + store.FileName() +
                                         "\": '12x' is not a valid floating point value");
  }
}

TEST(SettingsStore, SubKeysAreGroups) {
  TTestEnv env;
  TSettingsStore store;
  store.WriteString("Themes\\Dark", "Color", "clBlack");
  EXPECT_EQ(store.ReadString("themes\\dark", "color", ""), "clBlack");
  EXPECT_EQ(store.ReadSubSections("THEMES"), std::vector<std::string>{"Dark"});
  store.EraseSection("Themes\\Dark");
  EXPECT_FALSE(store.SectionExists("Themes\\Dark"));
  // Parents matched by a folded spelling of another length: U+023A folds to U+2C65.
  store.WriteString("\xC8\xBA\xC8\xBA\\Child", "k", "v");
  EXPECT_EQ(store.ReadSubSections("\xE2\xB1\xA5\xE2\xB1\xA5"), std::vector<std::string>{"Child"});
}

TEST(SettingsStore, AFileThatCannotBeReadIsNeverOverwritten) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  TTestEnv env;
  TSettingsStore store;
  store.WriteString("Options", "Zodiac", "1");
  std::filesystem::permissions(env.IniFile().toStdString(), std::filesystem::perms::none);
  EXPECT_THROW(store.WriteString("Options", "Other", "2"), ESettingsStoreError);
  std::filesystem::permissions(env.IniFile().toStdString(), std::filesystem::perms::owner_all);
  EXPECT_EQ(store.ReadString("Options", "Zodiac", ""), "1");
}

namespace {

QByteArray FileBytes(const std::string &path) {
  QFile f(QString::fromStdString(path));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const std::string &path, const QByteArray &bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  QFile f(QString::fromStdString(path));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// The same file under another spelling of its path: a store that reads it afresh from the disk.
TSettingsStore FreshReader(const TTestEnv &env) {
  return TSettingsStore((env.ConfigDir() + "/Quillfen Technologies/./Horion.ini").toStdString());
}

}  // namespace

TEST(SettingsStore, ABrokenLineLosesOnlyItsOwnValue) {
  struct TCase {
    const char *what;
    QByteArray line;
    bool olderBackup = false;  // one open to all stands there already
  };
  const TCase cases[] = {
      {"stray quote", "FontSize=\"20"},
      {"no equals sign", "FontSize 20"},
      {"8 MB value", "FontSize=" + QByteArray(8 << 20, '7')},
      {"invalid UTF-8", "FontSize=\xff\xfe" "20"},
      {"stray quote over an older backup", "FontSize=\"20", true},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.what);
    TTestEnv env;
    const std::string file = env.IniFile().toStdString();
    const QByteArray original = "[Options]\nZodiac=1\n" + c.line + "\nPath=c:\\\\sweph\\\\ephe\n\n[Colors]\nSun=clRed\n";
    WriteBytes(file, original);
    ::chmod(file.c_str(), 0600);
    if (c.olderBackup) {
      WriteBytes(file + ".bak", "[Options]\nZodiac=0\n");
      ::chmod((file + ".bak").c_str(), 0644);
    }
    TSettingsStore store;
    EXPECT_EQ(store.ReadString("Options", "FontSize", "12"), "12");
    EXPECT_EQ(store.ReadString("Options", "Zodiac", ""), "1");
    EXPECT_EQ(store.ReadString("Options", "Path", ""), "c:\\sweph\\ephe");
    EXPECT_EQ(store.ReadString("Colors", "Sun", ""), "clRed");

    // The first rewrite keeps the file as it was aside and says so.
    testing::internal::CaptureStderr();
    store.WriteString("Options", "House", "3");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Horion.ini.bak"), std::string::npos) << said;
    EXPECT_EQ(FileBytes(file + ".bak"), original);
    struct stat backup {};
    ASSERT_EQ(::stat((file + ".bak").c_str(), &backup), 0);
    EXPECT_EQ(backup.st_mode & 07777, 0600u);  // as private as the file it copies

    const TSettingsStore fresh = FreshReader(env);
    EXPECT_EQ(fresh.ReadString("Options", "Zodiac", ""), "1");
    EXPECT_EQ(fresh.ReadString("Options", "Path", ""), "c:\\sweph\\ephe");
    EXPECT_EQ(fresh.ReadString("Options", "House", ""), "3");
    EXPECT_EQ(fresh.ReadString("Colors", "Sun", ""), "clRed");
    EXPECT_FALSE(fresh.ValueExists("Options", "FontSize"));

    // Only once: the next rewrite leaves the copy of the broken file alone.
    store.WriteString("Options", "House", "4");
    EXPECT_EQ(FileBytes(file + ".bak"), original);
  }
}

namespace {
// Runs `work` in a child process of its own (a second instance of the program) and returns its
// process id; the child ends when the work is done.
pid_t InAnotherProcess(const std::function<void()> &work) {
  const pid_t pid = fork();
  if (pid == 0) {
    work();
    _exit(0);
  }
  return pid;
}

void Wait(pid_t pid) {
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
}  // namespace

// Two instances writing different values at once each keep theirs: every write reads what the
// file holds under its lock and puts its change over it.
TEST(SettingsStore, TwoProgramsWritingAtOnceKeepEveryValue) {
  TTestEnv env;
  const std::string file = env.IniFile().toStdString();
  auto writer = [&file](char prefix) {
    return [&file, prefix] {
      TSettingsStore store(file);
      for (int i = 0; i < 150; ++i) store.WriteString("Options", prefix + IntToStr(i), IntToStr(i));
    };
  };
  const pid_t a = InAnotherProcess(writer('a')), b = InAnotherProcess(writer('b'));
  Wait(a);
  Wait(b);
  EXPECT_EQ(FreshReader(env).ReadSection("Options").size(), 300u);
  EXPECT_EQ(FreshReader(env).ReadString("Options", "b149", ""), "149");
}

// A batch writes its changes over what the file holds when it commits, not over what it held
// when the batch began.
TEST(SettingsStore, ABatchKeepsWhatAnotherProgramWroteMeanwhile) {
  TTestEnv env;
  TSettingsStore store;
  store.WriteString("Options", "TrigonType", "0");
  store.WriteString("Options", "DateStyle", "1");
  {
    TSettingsBatch batch(store);
    store.WriteString("Options", "DateStyle", "0");
    store.WriteString("Forms", "Top", "5");
    // The child inherits this process's batch; under another spelling of the path it has a
    // document of its own, as another instance would.
    Wait(InAnotherProcess([&env] {
      TSettingsStore other = FreshReader(env);
      other.WriteString("Options", "TrigonType", "1");
      other.EraseSection("Colors");
    }));
    batch.Commit();
  }
  const TSettingsStore fresh = FreshReader(env);
  EXPECT_EQ(fresh.ReadString("Options", "TrigonType", ""), "1");
  EXPECT_EQ(fresh.ReadString("Options", "DateStyle", ""), "0");
  EXPECT_EQ(fresh.ReadString("Forms", "Top", ""), "5");
  // A write that the file already holds writes nothing.
  const long long writes = TSettingsStore::FileWrites();
  store.WriteString("Options", "TrigonType", "1");
  EXPECT_EQ(TSettingsStore::FileWrites(), writes);
}

// What the store tells on its own reaches the program's handler when one is set.
TEST(SettingsStore, NoticesReachTheHandler) {
  TTestEnv env;
  const std::string file = env.IniFile().toStdString();
  WriteBytes(file, "[Options]\nZodiac=1\nbroken line\n");
  std::vector<std::string> told;
  TSettingsStore::SetNoticeHandler([&told](const std::string &text) { told.push_back(text); });
  TSettingsStore().WriteString("Options", "House", "3");
  TSettingsStore::SetNoticeHandler({});
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find(file + ".bak"), std::string::npos) << told[0];
}

TEST(SettingsStore, ASoundFileGetsNoCopy) {
  TTestEnv env;
  const std::string file = env.IniFile().toStdString();
  WriteBytes(file, "; written by hand\r\n[Options]\r\n  Zodiac = 1  \r\nText=\"a, b; c = d\"\r\n");
  TSettingsStore store;
  EXPECT_EQ(store.ReadString("options", "zodiac", ""), "1");
  EXPECT_EQ(store.ReadString("Options", "Text", ""), "a, b; c = d");  // quoted by another writer
  store.WriteString("Options", "House", "3");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(file + ".bak")));
}

TEST(SettingsStore, TextsComeBackAsWritten) {
  TTestEnv env;
  const std::vector<std::pair<std::string, std::string>> values = {
      {"Backslash", "c:\\sweph\\ephe\\"},   {"Blanks", "  both ends\t"},      {"Quotes", "\"quoted\" and \""},
      {"Lines", "one\r\ntwo\nthree"},       {"Controls", std::string("a\0b\x01\x7f", 5)},
      {"Signs", "x=y; z # [w]"},            {"Letters", "Ünïcödé ♑"},        {"NotUtf8", "\xff\xfe ok"},
      {"Empty", ""},                        {"LooksLikeASection", "[Options]"},
  };
  TSettingsStore store;
  {
    TSettingsBatch batch(store);
    for (const auto &[name, value] : values) store.WriteString("Texts", name, value);
    store.WriteString("Themes\\Dark = night", "a=b", "1");
    store.WriteString("Texts", "[odd name", "2");
    batch.Commit();
  }
  const TSettingsStore fresh = FreshReader(env);
  for (const auto &[name, value] : values) EXPECT_EQ(fresh.ReadString("Texts", name, "missing"), value) << name;
  EXPECT_EQ(fresh.ReadString("themes\\dark = night", "A=B", ""), "1");
  EXPECT_EQ(fresh.ReadString("Texts", "[odd name", ""), "2");
  EXPECT_EQ(fresh.ReadSubSections("Themes"), std::vector<std::string>{"Dark = night"});
}

TEST(SettingsStore, ABatchWritesTheFileOnce) {
  TTestEnv env;
  TSettingsStore store;
  const long long before = TSettingsStore::FileWrites();
  {
    TSettingsBatch outer(store);
    {
      TSettingsBatch inner;  // another store object of the same file takes part
      for (int i = 0; i < 40; ++i) TSettingsStore().WriteInteger("Options", "v" + std::to_string(i), i);
      inner.Commit();
    }
    EXPECT_EQ(store.ReadInteger("Options", "v39", 0), 39);  // read back from memory
    EXPECT_FALSE(QFile::exists(env.IniFile()));
    outer.Commit();
  }
  EXPECT_EQ(TSettingsStore::FileWrites() - before, 1);
  EXPECT_EQ(FreshReader(env).ReadInteger("Options", "v39", 0), 39);
  // Outside a batch each change is written at once; one that changes nothing is not.
  store.WriteInteger("Options", "v0", 100);
  store.WriteInteger("Options", "v0", 100);
  EXPECT_EQ(TSettingsStore::FileWrites() - before, 2);
  // A batch left by an exception still writes what it holds.
  try {
    TSettingsBatch batch(store);
    store.WriteInteger("Options", "v1", 101);
    throw std::runtime_error("interrupted");
  } catch (const std::runtime_error &) {
  }
  EXPECT_EQ(FreshReader(env).ReadInteger("Options", "v1", 0), 101);
}

TEST(SettingsStore, AChangeOnTheDiskIsSeen) {
  TTestEnv env;
  TSettingsStore store;
  store.WriteString("Options", "Zodiac", "1");
  WriteBytes(env.IniFile().toStdString(), "[Options]\nZodiac=2\nHouse=5\n");
  EXPECT_EQ(store.ReadString("Options", "Zodiac", ""), "2");
  store.WriteString("Options", "Node", "1");
  EXPECT_EQ(FreshReader(env).ReadString("Options", "House", ""), "5");
}

TEST(SaveFile, AnInterruptedSavesTemporaryFileGoesAtTheNextSave) {
  TTestEnv env;
  const std::string target = (env.WorkDir() + "/chart.cht").toStdString();
  // Left by a process that has ended, by this one, by a live process, and not ours at all.
  const std::string gone = target + ".tmp-999999999-abcdef";
  const std::string mine = target + ".tmp-" + std::to_string(getpid()) + "-ghijkl";
  const std::string live = target + ".tmp-" + std::to_string(getppid()) + "-mnopqr";
  const std::string other = target + ".tmp-backup";
  for (const std::string &f : {gone, mine, live, other}) WriteBytes(f, "half");
  WriteFileWhole(target, "whole\r\n");
  EXPECT_EQ(FileBytes(target), QByteArray("whole\r\n"));
  EXPECT_FALSE(std::filesystem::exists(gone));
  EXPECT_FALSE(std::filesystem::exists(mine));
  EXPECT_TRUE(std::filesystem::exists(live));
  EXPECT_TRUE(std::filesystem::exists(other));
  size_t ours = 0;
  for (const auto &e : std::filesystem::directory_iterator(env.WorkDir().toStdString()))
    ours += e.path().filename().string().find(".tmp-") != std::string::npos;
  EXPECT_EQ(ours, 2u);  // nothing of this save stays behind
}

// The folder is looked through once a run: the first save into it finds every file's stale
// temporaries, each goes at its own file's save, and what is left there later is not looked for.
TEST(SaveFile, AFoldersStaleTemporariesAreFoundAtItsFirstSave) {
  TTestEnv env;
  const std::string dir = env.WorkDir().toStdString() + "/reports";
  std::filesystem::create_directories(dir);
  const std::string page = dir + "/Chart.htm", picture = dir + "/Chart.gif";
  const std::string pageGone = page + ".tmp-999999999-abcdef", pictureGone = picture + ".tmp-999999998-abcdef";
  for (const std::string &f : {pageGone, pictureGone}) WriteBytes(f, "half");
  WriteFileWhole(page, "page");
  EXPECT_FALSE(std::filesystem::exists(pageGone));
  EXPECT_TRUE(std::filesystem::exists(pictureGone));
  const std::string later = page + ".tmp-999999997-abcdef";
  WriteBytes(later, "half");
  WriteFileWhole(picture, "gif");
  WriteFileWhole(page, "page again");
  EXPECT_FALSE(std::filesystem::exists(pictureGone));
  EXPECT_TRUE(std::filesystem::exists(later));
  EXPECT_EQ(FileBytes(page), QByteArray("page again"));
  EXPECT_EQ(FileBytes(picture), QByteArray("gif"));
}

// A replaced file keeps its mode and its links, whoever writes it: the settings store too.
TEST(SaveFile, AReplacedFileKeepsItsModeAndItsLinks) {
  TTestEnv env;
  const std::string dir = env.WorkDir().toStdString();
  const std::string priv = dir + "/private.ini";
  WriteBytes(priv, "old");
  ::chmod(priv.c_str(), 0600);
  WriteFileWhole(priv, "new");
  struct stat st {};
  ASSERT_EQ(::stat(priv.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(FileBytes(priv), QByteArray("new"));

  // A relative link in another folder, and a link to that link: the end of the chain is replaced.
  std::filesystem::create_directories(dir + "/real");
  const std::string target = dir + "/real/Horion.ini";
  WriteBytes(target, "[Options]\nZodiac=1\n");
  ::chmod(target.c_str(), 0640);
  std::filesystem::create_symlink("real/Horion.ini", dir + "/first.ini");
  std::filesystem::create_symlink(dir + "/first.ini", dir + "/link.ini");
  WriteFileWhole(dir + "/link.ini", "[Options]\nZodiac=2\n");
  EXPECT_TRUE(std::filesystem::is_symlink(dir + "/link.ini"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir + "/first.ini"));
  EXPECT_TRUE(FileBytes(target).contains("Zodiac=2"));
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  size_t stray = 0;
  for (const auto &e : std::filesystem::directory_iterator(dir)) stray += e.path().filename().string().find(".tmp-") != std::string::npos;
  EXPECT_EQ(stray, 0u);

  // A link to a file not there yet makes it there, with the mode asked for a new file.
  std::filesystem::create_symlink("real/new.cht", dir + "/dangling.cht");
  WriteFileWhole(dir + "/dangling.cht", "x", false, 0604);
  EXPECT_TRUE(std::filesystem::is_symlink(dir + "/dangling.cht"));
  ASSERT_EQ(::stat((dir + "/real/new.cht").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
}

// A loop of links is not taken for a file not there yet: the save fails, saying why, and the
// links stay as they were.
TEST(SaveFile, ALoopOfLinksIsNeitherFollowedNorReplaced) {
  TTestEnv env;
  const std::string dir = env.WorkDir().toStdString();
  std::filesystem::create_symlink("b.ini", dir + "/a.ini");
  std::filesystem::create_symlink("a.ini", dir + "/b.ini");
  const std::string path = dir + "/a.ini";
  try {
    WriteFileWhole(path, "bytes");
    ADD_FAILURE() << "a loop of links was written";
  } catch (const EFileWriteError &e) {
    EXPECT_EQ(std::string(e.what()), "Cannot write file \"" + path + "\". " + std::strerror(ELOOP));
  }
  EXPECT_EQ(std::filesystem::read_symlink(dir + "/a.ini"), "b.ini");
  EXPECT_EQ(std::filesystem::read_symlink(dir + "/b.ini"), "a.ini");
}

// A file of the program's own is never written through a link in its place, wherever the link
// leads (out of the folder, to a file beside it, nowhere, round in a loop): the write is refused
// naming the link, or, where the user said so, the link itself gives way to the file. What a
// link leads to is never touched.
TEST(SaveFile, AnOwnFileIsNeverWrittenThroughALink) {
  TTestEnv env;
  const std::string dir = env.WorkDir().toStdString(), outside = env.Root().toStdString() + "/important.txt";
  const std::string beside = dir + "/Charts.ret";
  struct TCase {
    const char *Name;
    std::string LeadsTo;  // the link's text
  };
  const TCase cases[] = {{"out of the folder", outside},
                         {"to a file beside it", "Charts.ret"},
                         {"to nothing", env.Root().toStdString() + "/not-there/new.txt"},
                         {"in a loop", "own.fil"}};
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    WriteBytes(outside, "the user's own");
    WriteBytes(beside, "1\r\n");
    const std::string path = dir + "/own.fil";
    std::filesystem::remove(path);
    std::filesystem::create_symlink(c.LeadsTo, path);
    TWriteRules rules;
    rules.OwnFile = true;
    try {
      WriteFileWhole(path, "layout", rules);
      ADD_FAILURE() << "written through the link";
    } catch (const EFileIsLink &e) {
      EXPECT_EQ(e.LeadsTo, c.LeadsTo);
      EXPECT_EQ(std::string(e.what()), "\"" + path + "\" is a symbolic link to \"" + c.LeadsTo +
                                           "\"; Horion writes its own files only in their folder, never through a "
                                           "link. Nothing was written.");
    }
    EXPECT_EQ(std::filesystem::read_symlink(path), c.LeadsTo);
    EXPECT_EQ(FileBytes(outside), QByteArray("the user's own"));
    EXPECT_EQ(FileBytes(beside), QByteArray("1\r\n"));
    EXPECT_FALSE(std::filesystem::exists(env.Root().toStdString() + "/not-there"));

    rules.ReplaceLink = true;
    WriteFileWhole(path, "layout", rules);
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_EQ(FileBytes(path), QByteArray("layout"));
    EXPECT_EQ(FileBytes(outside), QByteArray("the user's own"));
    EXPECT_EQ(FileBytes(beside), QByteArray("1\r\n"));
  }
}

// The settings file as a link that only the user can have laid (a dotfile manager's, in the
// user's own folder) is written through, the link kept, as Horion wrote it before it took its own
// files in hand; a link in a folder that other users may write could be theirs, and is refused by
// name, what it leads to left as it was.
TEST(SettingsStore, ALinkOfTheUsersOwnIsWrittenThroughAndNoOther) {
  struct TCase {
    const char *Name;
    std::filesystem::perms Folder;
    bool Through;
  };
  const TCase cases[] = {{"the user's own folder", std::filesystem::perms(0755), true},
                         {"a folder open to all", std::filesystem::perms(0777), false}};
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    TTestEnv env;
    const std::string ini = env.IniFile().toStdString(), dotfile = env.Root().toStdString() + "/dotfiles/Horion.ini";
    const std::filesystem::path folder = std::filesystem::path(ini).parent_path();
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(std::filesystem::path(dotfile).parent_path());
    std::filesystem::permissions(folder, c.Folder);
    WriteBytes(dotfile, "[Options]\nfHouseSys=1\n");
    std::filesystem::create_symlink(dotfile, ini);
    TSettingsStore store;
    try {
      store.WriteString("Options", "fZodiac", "2");
      EXPECT_TRUE(c.Through) << "refused";
    } catch (const ESettingsStoreError &e) {
      EXPECT_FALSE(c.Through) << e.what();
      EXPECT_EQ(std::string(e.what()), "The settings file \"" + ini + "\" is a symbolic link to \"" + dotfile +
                                           "\" that is another user's or lies in a folder other users may write; "
                                           "Horion writes no settings through such a link, and the settings were not "
                                           "written. Put the file the link leads to in its place to have them kept.");
    }
    std::filesystem::permissions(folder, std::filesystem::perms(0755));
    EXPECT_TRUE(std::filesystem::is_symlink(ini));
    EXPECT_EQ(FileBytes(dotfile), c.Through ? QByteArray("[Options]\nfHouseSys=1\nfZodiac=2\n")
                                            : QByteArray("[Options]\nfHouseSys=1\n"));
  }
}

// A file kept aside takes the first free name, never one that stands.
TEST(SaveFile, AFileKeptAsideReplacesNoOther) {
  TTestEnv env;
  const std::string path = env.WorkDir().toStdString() + "/toolsettings.fil";
  WriteBytes(path + ".old", "kept before");
  WriteBytes(path, "mine");
  EXPECT_EQ(KeepFileAside(path, ".old"), path + ".old-2");
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(FileBytes(path + ".old"), QByteArray("kept before"));
  EXPECT_EQ(FileBytes(path + ".old-2"), QByteArray("mine"));
}

namespace {
// A listening socket of our own at `path`, closed with the object; the socket file stays.
struct TSocketFile {
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  explicit TSocketFile(const std::string &path) {
    sockaddr_un at{};
    at.sun_family = AF_UNIX;
    std::snprintf(at.sun_path, sizeof at.sun_path, "%s", path.c_str());
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&at), sizeof at), 0) << path;
  }
  ~TSocketFile() { ::close(fd); }
};

// What stands at a path: its type, and where a link leads.
std::string Kind(const std::string &path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status s = fs::symlink_status(path, ec);
  if (fs::is_symlink(s)) return "link to " + fs::read_symlink(path, ec).string();
  if (fs::is_fifo(s)) return "fifo";
  if (fs::is_socket(s)) return "socket";
  if (fs::is_directory(s)) return "folder";
  if (fs::is_regular_file(s)) return "file";
  return "none";
}
}  // namespace

// A pipe, a socket or a folder, or a link to one, is never replaced by a regular file, by any
// writer: the raw one, the windows' one and the settings store.
TEST(SaveFile, WhatIsNotARegularFileIsNeverReplaced) {
  TTestEnv env;
  const std::string dir = env.WorkDir().toStdString();
  ASSERT_EQ(::mkfifo((dir + "/pipe").c_str(), 0600), 0);
  const TSocketFile socket(dir + "/socket");
  std::filesystem::create_directory(dir + "/folder");
  for (const char *to : {"pipe", "socket", "folder"})
    std::filesystem::create_symlink(to, dir + "/link-" + to);
  std::filesystem::create_symlink("link-pipe", dir + "/link-link");
  for (const char *name : {"pipe", "socket", "folder", "link-pipe", "link-socket", "link-folder", "link-link"}) {
    const std::string path = dir + "/" + name;
    const std::string before = Kind(path);
    try {
      WriteFileWhole(path, "bytes");
      ADD_FAILURE() << name << " was written";
    } catch (const EFileWriteError &e) {
      EXPECT_EQ(std::string(e.what()), "Cannot write file \"" + path + "\". Not a regular file");
    }
    QString error;
    EXPECT_FALSE(WriteFileWhole(QString::fromStdString(path), QByteArray("bytes"), error)) << name;
    EXPECT_EQ(error, "Cannot write file \"" + QString::fromStdString(path) + "\". Not a regular file");
    EXPECT_EQ(Kind(path), before) << name;
  }
  EXPECT_EQ(Kind(dir + "/pipe"), "fifo");
  EXPECT_EQ(Kind(dir + "/socket"), "socket");
  EXPECT_TRUE(std::filesystem::is_empty(dir + "/folder"));

  // The settings store behind a link to a pipe neither hangs on reading it nor replaces it.
  TSettingsStore store(dir + "/link-pipe");
  EXPECT_EQ(store.ReadString("Options", "Zodiac", "0"), "0");
  try {
    store.WriteString("Options", "Zodiac", "2");
    ADD_FAILURE() << "the store wrote over a pipe";
  } catch (const ESettingsStoreError &e) {
    EXPECT_NE(std::string(e.what()).find("Not a regular file"), std::string::npos) << e.what();
  }
  EXPECT_EQ(Kind(dir + "/pipe"), "fifo");
  size_t stray = 0;
  for (const auto &e : std::filesystem::directory_iterator(dir)) stray += e.path().filename().string().find(".tmp-") != std::string::npos;
  EXPECT_EQ(stray, 0u);
}

// A settings file mended in an editor that leaves CR or CR LF line ends reads as it did.
TEST(SettingsStore, AnyLineEndsRead) {
  for (const char *end : {"\r", "\r\n", "\n"}) {
    TTestEnv env;
    WriteBytes(env.IniFile().toStdString(),
               QByteArray("[Options]") + end + "Zodiac=2" + end + end + "[DefLocation]" + end + "fTimeZone=-1" + end);
    const TSettingsStore store;
    EXPECT_EQ(store.ReadString("Options", "Zodiac", ""), "2") << int(end[1]);
    EXPECT_EQ(store.ReadString("DefLocation", "fTimeZone", ""), "-1") << int(end[1]);
  }
}

// A settings file too large to read says so in the message of the write it stops.
TEST(SettingsStore, ATooLargeFileSaysSo) {
  TTestEnv env;
  WriteBytes(env.IniFile().toStdString(), QByteArray("[Options]\nZodiac=1\n"));
  std::filesystem::resize_file(env.IniFile().toStdString(), TSettingsStore::MaxFileSize + 1);
  TSettingsStore store;
  try {
    store.WriteString("Options", "Zodiac", "2");
    ADD_FAILURE() << "a file too large to read was written";
  } catch (const ESettingsStoreError &e) {
    EXPECT_EQ(std::string(e.what()), "The settings file \"" + env.IniFile().toStdString() +
                                         "\" cannot be read (The file is larger than 64 MB, the most that can be "
                                         "opened); nothing was written.");
  }
  EXPECT_EQ(std::filesystem::file_size(env.IniFile().toStdString()), uintmax_t(TSettingsStore::MaxFileSize + 1));
}

TEST(Convert, AHugeTextIsCutInItsMessage) {
  try {
    StrToFloat(std::string(1 << 20, '9') + "x");
    FAIL();
  } catch (const EConvertError &e) {
    const std::string what = e.what();
    EXPECT_LT(what.size(), 400u);
    EXPECT_NE(what.find("9...' is not a valid floating point value"), std::string::npos);
  }
  EXPECT_EQ(MessageField("Mars Return"), "Mars Return");
  EXPECT_EQ(MessageField(std::string(299, 'a') + "é"), std::string(299, 'a') + "...");  // never half a letter
}

TEST(Convert, NumbersUseThePointWhateverTheLocale) {
  EXPECT_EQ(FloatToStr(365.25), "365.25");
  EXPECT_EQ(FloatToStr(12), "12");
  EXPECT_EQ(FloatToStr(-0.5), "-0.5");
  EXPECT_DOUBLE_EQ(StrToFloat(" 5.25 "), 5.25);
  EXPECT_THROW(StrToFloat("5,25"), EConvertError);
  EXPECT_THROW(StrToFloat(""), EConvertError);
  EXPECT_EQ(StrToInt("+12"), 12);
  EXPECT_THROW(StrToInt("1.5"), EConvertError);
  try {
    StrToInt("abc");
  } catch (const EConvertError &e) {
    EXPECT_STREQ(e.what(), "'abc' is not a valid integer value");
  }
}

TEST(Convert, NumbersKeepThePointOnADecimalCommaDesktop) {
  TDesktopLocale desktop;
  if (!desktop.Active()) GTEST_SKIP() << TDesktopLocale::Missing;
  const struct {
    double value;
    const char *text;
  } general[] = {{-5.5, "-5.5"},      {-10.5, "-10.5"},       {-0.155833, "-0.155833"},
                 {365.25, "365.25"},  {12, "12"},             {1.0 / 3, "0.333333333333333"},
                 {0.0001, "0.0001"},  {1e-5, "1E-5"},         {-2.5e-7, "-2.5E-7"},
                 {1e15, "1E15"},      {123456789012345.0, "123456789012345"}};
  for (const auto &c : general) {
    EXPECT_EQ(FloatToStr(c.value), c.text);
    EXPECT_NEAR(StrToFloat(c.text), c.value, 1e-14 * std::max(1.0, std::fabs(c.value))) << c.text;
  }
  const struct {
    double value;
    int decimals, width;
    const char *text;
  } fixed[] = {{0.953817, 7, 2, "0.9538170"},     {-13.2, 7, 2, "-13.2000000"}, {5, 2, 0, "5.00"},
               {0.5, 1, 5, "  0.5"},             {2.5, 0, 0, "2"},             {-0.0001, 2, 0, "-0.00"}};
  for (const auto &c : fixed) EXPECT_EQ(FloatToStrFixed(c.value, c.decimals, c.width), c.text);
  EXPECT_THROW(StrToFloat("5,25"), EConvertError);  // the comma is no separator on any desktop
}

TEST(Convert, EveryFiniteDoubleIsWrittenInAFormThatReadsBack) {
  const double largest = std::numeric_limits<double>::max();
  for (double v : {largest, -largest, std::nextafter(largest, 0.0), 1.7976931348623e308, 1e308,
                   std::numeric_limits<double>::denorm_min()}) {
    double back = 0;
    EXPECT_TRUE(TryStrToFloat(FloatToStr(v), back)) << FloatToStr(v);
    EXPECT_LE(std::fabs(back - v), 1e-14 * std::fabs(v)) << FloatToStr(v);
  }
  EXPECT_EQ(FloatToStr(1e308), "1E308");  // 15 digits where they read back
}

TEST(Convert, StoredNumbersWrittenWithTheDesktopsCommaReadAsMeant) {
  const struct {
    const char *text;
    bool reads;
    double value;
  } cases[] = {{"-5,5", true, -5.5},   {"-0,155833", true, -0.155833}, {" 10,5 ", true, 10.5},
               {"1,5E-5", true, 1.5e-5}, {"5.5", true, 5.5},         {"5", true, 5},
               {"1,5,5", false, 0},    {"1.5,5", false, 0},          {",", false, 0},
               {"5 ,5", false, 0},     {"", false, 0},               {"+-5,5", false, 0}};
  for (const auto &c : cases) {
    double v = 0;
    EXPECT_EQ(TryStoredStrToFloat(c.text, v), c.reads) << c.text;
    if (c.reads) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
  try {
    StoredStrToFloat("1,5,5");
    FAIL();
  } catch (const EConvertError &e) {
    EXPECT_STREQ(e.what(), "'1,5,5' is not a valid floating point value");
  }
  // Only what was stored reads the comma: a number being typed still needs the point.
  double v = 0;
  EXPECT_FALSE(TryStrToFloat("-5,5", v));
}

TEST(SettingsStore, AZoneStoredWithACommaReadsAsMeantAndIsWrittenBackWithThePoint) {
  TTestEnv env;
  TDesktopLocale desktop;
  TSettingsStore store;
  store.WriteString("DefLocation", "fTimeZone", "-5,5");
  EXPECT_DOUBLE_EQ(store.ReadFloat("DefLocation", "fTimeZone", 5.0), -5.5);
  store.WriteFloat("DefLocation", "fTimeZone", -0.155833);
  EXPECT_EQ(store.ReadString("DefLocation", "fTimeZone", ""), "-0.155833");
}

namespace {
// Runs a write that must end of itself; one still waiting after some seconds is a hang, which
// a writer at the pipe then lets go, so that the test ends either way.
void EndsOfItself(const std::function<void()> &write, const std::string &pipe) {
  std::promise<void> done;
  std::future<void> ended = done.get_future();
  std::thread writer([&] {
    write();
    done.set_value();
  });
  if (ended.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    ADD_FAILURE() << "the write waits at " << pipe;
    const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  }
  writer.join();
}
}  // namespace

// A lock file or backup that is a named pipe hung the close for good: the lock's check of a stale
// lock opened it, past its own time-out, and the backup's copy opened it to write. Each is
// refused with its name, nothing is written, and the pipe stays.
TEST(SettingsStore, ALockOrBackupThatIsAPipeIsRefused) {
  for (const char *kind : {".lock", ".bak"}) {
    SCOPED_TRACE(kind);
    TTestEnv env;
    const std::string file = env.IniFile().toStdString(), pipe = file + kind;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    // A line that does not read, so that the first rewrite keeps the file aside first.
    WriteBytes(file, "[Options]\nZodiac=1\nbroken\n");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string message;
    EndsOfItself(
        [&] {
          try {
            TSettingsStore(file).WriteString("Options", "Zodiac", "2");
          } catch (const ESettingsStoreError &e) {
            message = e.what();
          }
        },
        pipe);
    EXPECT_NE(message.find('"' + pipe + '"'), std::string::npos) << message;
    EXPECT_EQ(FileBytes(file), QByteArray("[Options]\nZodiac=1\nbroken\n"));
    struct stat st {};
    EXPECT_TRUE(::lstat(pipe.c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
  }
}

namespace {
// The steps that make each save durable, as the writer takes them.
struct TDurableSteps {
  std::vector<std::string> Steps;
  TDurableSteps() {
    SetDurabilityObserver([this](const std::string &step, const std::string &target) {
      Steps.push_back(step + " " + std::filesystem::path(target).filename().string());
    });
  }
  ~TDurableSteps() { SetDurabilityObserver({}); }
  // The three steps of each file, in order.
  static std::vector<std::string> Of(std::initializer_list<const char *> names) {
    std::vector<std::string> steps;
    for (const char *name : names)
      for (const char *step : {"file ", "rename ", "folder "}) steps.push_back(step + std::string(name));
    return steps;
  }
};
}  // namespace

// A save renamed into place before its bytes reached the disk can leave an empty file after a
// power cut: every writer of the user's data flushes the new file before the rename and the
// folder after it.
TEST(SaveFile, EverySaveIsOnTheDiskBeforeItsRenameAndItsFolderAfter) {
  TTestEnv env;
  TDurableSteps durable;
  WriteFileWhole("raw.cht", "bytes");
  QString error;
  ASSERT_TRUE(WriteFileWhole(QString("page.htm"), QByteArray("<html>"), error)) << error.toStdString();
  QTextDocument doc;
  doc.setPlainText("report");
  ASSERT_TRUE(WriteRtfFile("report.rtf", doc, error)) << error.toStdString();
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::white);
  ASSERT_TRUE(WriteGifFile(image, "chart.gif", error)) << error.toStdString();
  TSettingsStore().WriteString("Options", "Zodiac", "1");
  EXPECT_EQ(durable.Steps, TDurableSteps::Of({"raw.cht", "page.htm", "report.rtf", "chart.gif", "Horion.ini"}));
}

// The temporary name added some twenty bytes to the target's: a name of 236 to 255 bytes, or a
// path near 4,096 bytes, was refused as too long though the file system takes it. Each is
// written, twice (a new file, then one replaced), and no temporary stays.
TEST(SaveFile, AnyNameTheFileSystemTakesIsSaved) {
  TTestEnv env;
  const std::string work = env.WorkDir().toStdString();
  std::string deep = work;
  // Folders of 200 bytes until a file name of 40 fills the path to the longest one the system takes.
  while (deep.size() + 201 + 41 < 4095) {
    deep += "/" + std::string(200, 'd');
    ASSERT_EQ(::mkdir(deep.c_str(), 0700), 0) << std::strerror(errno);
  }
  const std::string longPath = deep + "/" + std::string(4095 - deep.size() - 1 - 4, 'p') + ".rtf";
  ASSERT_EQ(longPath.size(), 4095u);
  std::string accented;  // 254 bytes of two-byte letters and one of ASCII
  while (accented.size() < 250) accented += "é";
  const std::vector<std::string> targets = {work + "/" + std::string(251, 'n') + ".cht",
                                            work + "/" + accented + "s.htm", longPath};
  for (const std::string &target : targets) {
    SCOPED_TRACE(target.size());
    for (const char *bytes : {"first", "second"}) {
      WriteFileWhole(target, bytes);
      EXPECT_EQ(ReadFileWhole(target, 100), bytes);
    }
    const std::string folder = std::filesystem::path(target).parent_path().string();
    size_t stray = 0;
    for (const auto &e : std::filesystem::directory_iterator(folder))
      stray += e.path().filename().string().find(".tmp-") != std::string::npos;
    EXPECT_EQ(stray, 0u);
  }
  EXPECT_EQ(TemporaryStem(std::string(255, 'n')).size(), 233u);
  EXPECT_EQ(TemporaryStem(accented + "s.htm").size(), 232u);  // not within a letter
}

// A file the user write-protected was replaced without a word, the new one again 0444: it is
// refused with its name unless the caller was told to replace it, and then it stays 0444. The
// settings store, which has no one to ask, refuses and names the file.
TEST(SaveFile, AWriteProtectedFileIsReplacedOnlyWhenAllowed) {
  TTestEnv env;
  const std::string file = env.WorkDir().toStdString() + "/report.rtf";
  WriteBytes(file, "mine");
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  EXPECT_TRUE(WriteProtected(file));
  try {
    WriteFileWhole(file, "new");
    ADD_FAILURE() << "replaced";
  } catch (const EFileReadOnly &e) {
    EXPECT_EQ(std::string(e.what()), "\"" + file + "\" is read-only; nothing was written.");
  }
  EXPECT_EQ(FileBytes(file), QByteArray("mine"));
  TWriteRules rules;
  rules.ReplaceReadOnly = true;
  WriteFileWhole(file, "new", rules);
  EXPECT_EQ(FileBytes(file), QByteArray("new"));
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);

  TSettingsStore().WriteString("Options", "Zodiac", "1");
  const std::string ini = env.IniFile().toStdString();
  ASSERT_EQ(::chmod(ini.c_str(), 0444), 0);
  try {
    TSettingsStore().WriteString("Options", "Zodiac", "2");
    ADD_FAILURE() << "the settings were written";
  } catch (const ESettingsStoreError &e) {
    EXPECT_EQ(std::string(e.what()), "The settings file \"" + ini + "\" is read-only; the settings were not written.");
  }
  EXPECT_EQ(FreshReader(env).ReadString("Options", "Zodiac", ""), "1");
  ASSERT_EQ(::chmod(ini.c_str(), 0644), 0);
  EXPECT_FALSE(WriteProtected(ini));
}

// A file another program changed since it was read is not replaced unless the caller was told to:
// rewritten in place, or put there anew with the same size and time (a copy that keeps both), it
// is refused with its name. One removed since is written anew.
TEST(SaveFile, AFileChangedSinceItWasReadIsNotReplaced) {
  TTestEnv env;
  const std::string file = env.WorkDir().toStdString() + "/notes.rtf", other = file + ".other";
  WriteBytes(file, "read");
  TWriteRules rules;
  rules.Unchanged = FileStampOf(file);
  struct stat was {};
  ASSERT_EQ(::stat(file.c_str(), &was), 0);
  const auto refused = [&](const char *what) {
    try {
      WriteFileWhole(file, "mine", rules);
      ADD_FAILURE() << what << ": replaced";
    } catch (const EFileChanged &e) {
      EXPECT_EQ(std::string(e.what()),
                "\"" + file + "\" was changed by another program since it was read here; nothing was written.");
    }
  };
  WriteBytes(file, "edit");  // the same size, in place
  refused("in place");
  EXPECT_EQ(FileBytes(file), QByteArray("edit"));
  WriteBytes(other, "read");
  const timespec times[2] = {was.st_atim, was.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, other.c_str(), times, 0), 0);
  std::filesystem::rename(other, file);
  refused("the same size and time, another file");
  std::filesystem::remove(file);
  WriteFileWhole(file, "mine", rules);
  EXPECT_EQ(FileBytes(file), QByteArray("mine"));
}
