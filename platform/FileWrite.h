#pragma once
// The Qt face of SaveFile.h, for the windows: files written whole (a temporary file of ours
// beside the target, renamed over it only when every byte is out), messages as QString.
#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include "platform/SaveFile.h"

// Writes the bytes; false with the message "Cannot create file "<full path>". <reason>" (or
// "Cannot write file ..."). A file that exists keeps its permissions and its links (SaveFile.h);
// a new one gets `permissions` when they are given.
bool WriteFileWhole(const QString &path, const QByteArray &bytes, QString &error,
                    QFileDevice::Permissions permissions = {});
// The same under the rules of a write (SaveFile.h): durable, and where the user was asked.
bool WriteFileWhole(const QString &path, const QByteArray &bytes, QString &error, const TWriteRules &rules);
// The permission bits of Qt's flags, as a new file takes them.
int UnixMode(QFileDevice::Permissions permissions);
// The reason of a file error as the platform words it, never empty.
QString FileErrorReason(const QString &message);
