#pragma once
// Files are written whole: into a temporary file beside the target, renamed over it only when
// every byte is out, so a failed write leaves the old file as it was.
#include <QByteArray>
#include <QFileDevice>
#include <QString>

// Writes the bytes; false with the message "Cannot create file "<full path>". <reason>".
// With permissions given, the new file gets them (the temporary file would keep 0600).
bool WriteFileWhole(const QString &path, const QByteArray &bytes, QString &error,
                    QFileDevice::Permissions permissions = {});
// The reason of a file error as the platform words it, never empty.
QString FileErrorReason(const QString &message);
