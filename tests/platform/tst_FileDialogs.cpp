// What a save dialog proposes for a file whose folder may not be there.
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/forms/FileDialogs.h"

// Asks SaveProposal about relative paths while the current folder is a fresh temporary one that
// holds just Reports, and compares the folder and the name it gives back.
class TestFileDialogs : public QObject {
  Q_OBJECT
private slots:
  void aSaveProposesTheNearestFolderThatIsThere_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::newRow("folder there") << "Reports/Ann.html" << "Reports" << "Ann.html";
    QTest::newRow("one level missing") << "Reports/ChtImg/Ann.gif" << "Reports" << "Ann.gif";
    QTest::newRow("three levels missing") << "Reports/a/b/c/Ann.gif" << "Reports" << "Ann.gif";
  }
  void aSaveProposesTheNearestFolderThatIsThere() {
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("Reports"));
    // The current folder belongs to the whole process, so it is put back before the comparisons,
    // which leave the function when they fail.
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const TSaveProposal proposal = SaveProposal(path);
    QDir::setCurrent(before);
    // The folder comes back absolute: Reports/a/b/c/Ann.gif gives Reports inside the temporary
    // folder.
    QCOMPARE(proposal.Folder, QDir(dir.path()).filePath(folder));
    QCOMPARE(proposal.Name, name);
  }
};

QTEST_MAIN(TestFileDialogs)
#include "tst_FileDialogs.moc"
