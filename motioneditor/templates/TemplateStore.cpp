/*
 * File helpers for templates: name rules, path building, folder scans, and reading, writing and
 * copying under a size cap. Reading passes through inputfile::read, capped at kMaxTemplateBytes,
 * and then TemplateFileFormat::Decode; writing encodes with TemplateFileFormat::Encode and stores
 * the image with WriteWholeFile. Failures go through fail into an optional error text, translated
 * in the "TemplateStore" context.
 */
#include "TemplateStore.h"

#include "TemplateFileFormat.h"
#include <shell/helpers/SharedHelpers.h>

#include "ActionDataCodec.h"
#include "InputFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// HasTemplateSuffix compares against this case-insensitively.
const char TemplateStore::kSuffix[] = ".tpl";

using ActionDataCodec::fail;

namespace {

// A template holds one group; anything larger than this is not a template.
constexpr qint64 kMaxTemplateBytes = 64 * 1024 * 1024;

// This file's texts, in the translation context "TemplateStore".
class TemplateStoreText
{
    Q_DECLARE_TR_FUNCTIONS(TemplateStore)
};

bool readSmallFile(const QString &path, QByteArray *bytes, QString *errorText)
{
    QString reason;
    // The error text joins the message, a newline and the reader's own reason.
    if (!inputfile::read(path, kMaxTemplateBytes, bytes, &reason))
        return fail(errorText,
                    TemplateStoreText::tr("The file %1 cannot be read.").arg(QDir::toNativeSeparators(path)) +
                        QLatin1Char('\n') + reason);
    return true;
}

} // namespace

bool TemplateStore::IsValidName(const QString &name)
{
    // Blank names and any ".." are refused. "Wave" passes; "a/b", "x..y", "Wave." and "Wave "
    // fail, the last two at the final check.
    if (name.trimmed().isEmpty() || name.contains(QLatin1String("..")))
        return false;
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || forbidden.contains(c))
            return false;
    }
    return !name.endsWith(QLatin1Char('.')) && !name.endsWith(QLatin1Char(' '));
}

QString TemplateStore::InvalidNameMessage()
{
    return TemplateStoreText::tr("The template name can't contain \\ / : * ? \" < > |, control characters or \"..\"!");
}

QString TemplateStore::NameOf(const QString &path)
{
    // Only the last suffix goes: a path ending in Wave.left.tpl gives "Wave.left".
    return QFileInfo(path).completeBaseName();
}

bool TemplateStore::HasTemplateSuffix(const QString &path)
{
    // "x.TPL" matches; a name without a suffix compares "." with ".tpl" and fails.
    return (QLatin1Char('.') + QFileInfo(path).suffix()).compare(QLatin1String(kSuffix), Qt::CaseInsensitive) == 0;
}

QString TemplateStore::PathFor(const QString &folder, const QString &name)
{
    return QDir::toNativeSeparators(folder + QLatin1Char('/') + name + QLatin1String(kSuffix));
}

bool TemplateStore::IsInside(const QString &folder, const QString &path)
{
    const QFileInfo info(path);
    // True only for a path directly in folder, not in a subfolder; a path with an empty file name
    // part is refused.
    return !info.fileName().isEmpty() &&
           QDir::cleanPath(info.absolutePath()) == QDir::cleanPath(QDir(folder).absolutePath());
}

QStringList TemplateStore::Scan(const QString &folder)
{
    QStringList paths;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Size | QDir::Reversed);
    for (const QFileInfo &info : entries) {
        if (HasTemplateSuffix(info.fileName()))
            paths << QDir::toNativeSeparators(info.absoluteFilePath());
    }
    return paths;
}

QString TemplateStore::FindByName(const QString &folder, const QString &name)
{
    // Unlike Scan, this includes symbolic links. It returns the first case-insensitive name match
    // in name order, or an empty string.
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo &info : entries) {
        if (HasTemplateSuffix(info.fileName()) && NameOf(info.fileName()).compare(name, Qt::CaseInsensitive) == 0)
            return QDir::toNativeSeparators(info.absoluteFilePath());
    }
    return QString();
}

bool TemplateStore::Write(const QString &path, const char *groupData, int length, QString *errorText)
{
    // A null group or a length of zero or less fails before anything is written.
    if (!groupData || length <= 0)
        return fail(errorText, TemplateStoreText::tr("There is no group to save as a template."));
    const QByteArray image = TemplateFileFormat::Encode(groupData, length);
    // An empty encoded image is reported as a group too large.
    if (image.isEmpty())
        return fail(errorText, TemplateStoreText::tr("The group is too large for a template."));
    QString reason;
    if (!WriteWholeFile(path, image.constData(), image.size(), &reason))
        return fail(
            errorText,
            TemplateStoreText::tr("The template file %1 could not be written.").arg(QDir::toNativeSeparators(path)) +
                QLatin1Char('\n') + reason);
    return true;
}

bool TemplateStore::Read(const QString &path, QByteArray *groupData, QString *errorText)
{
    QByteArray bytes;
    if (!readSmallFile(path, &bytes, errorText))
        return false;
    return TemplateFileFormat::Decode(bytes.constData(), bytes.size(), groupData, errorText);
}

bool TemplateStore::CopyFile(const QString &from, const QString &to)
{
    QByteArray bytes;
    // An empty or unreadable source fails, so a copy is also bounded by kMaxTemplateBytes.
    if (!readSmallFile(from, &bytes, nullptr) || bytes.isEmpty())
        return false;
    return WriteWholeFile(to, bytes.constData(), bytes.size());
}
