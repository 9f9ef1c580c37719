/*
 * Small helpers shared across the shell, grouped under the headings below. They cover conversions
 * between QString and byte layouts (UTF-8 bytes spread over two-byte units, little-endian UTF-16,
 * GB2312), rounding and file-name edits, appends and writes on std::vector<char> buffers, reading
 * the robot's motor file, and file and folder utilities. No function keeps state between calls.
 * Buffers passed as out come without a size, so callers must size them as noted; buffers returned
 * through char ** come from new[] and are freed by the caller with delete[].
 */
#include "SharedHelpers.h"

#include "AtomicSave.h"
#include "CConfigs.h"
#include "MotorFileReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>
#include <cmath>
#include <cstring>

// ---- text and code pages ----

QString AppendUtf8(const QString &text, const char *utf8)
{
    return utf8 ? text + QString::fromUtf8(utf8) : text;
}

// Each UTF-8 byte becomes the low byte of a two-byte unit with a zero high byte, followed by a
// zero unit: "AB" writes 41 00 42 00 00 00 and returns 6, so out must hold 2 × UTF-8 length + 2
// bytes.
int QStringToWideBytes(const QString &text, char *out)
{
    const QByteArray bytes = text.toUtf8();
    const int length = bytes.size();
    std::memset(out, 0, size_t(2 * length + 2));
    for (int i = 0; i < length; ++i)
        out[2 * i] = bytes[i];
    return 2 * length + 2;
}

// Reverses QStringToWideBytes: it takes the even-indexed byte of each unit, stops at the first
// zero one or after length / 2 units, and decodes the bytes as UTF-8.
QString WideBytesToQString(const char *data, unsigned length)
{
    if (!data)
        return QString();
    QByteArray bytes;
    for (unsigned unit = 0; unit < length / 2; ++unit) {
        const char c = data[2 * unit];
        if (c == 0)
            break;
        bytes.append(c);
    }
    return QString::fromUtf8(bytes);
}

// Writes only the even positions of out; the odd positions keep what out held, and no terminator
// follows.
int WidenBytes(const char *data, int length, char *out)
{
    for (int i = 0; i < length; ++i)
        out[2 * i] = data[i];
    return 2 * length;
}

// out must hold 2 × size bytes; a character outside the basic plane is written as its two
// surrogate units.
int QStringToUtf16Bytes(void *out, const QString &text)
{
    // Little-endian units, no byte-order mark, no terminator.
    const int count = text.size() * 2;
    auto *dst = static_cast<unsigned char *>(out);
    for (int i = 0; i < text.size(); ++i) {
        const ushort unit = text.at(i).unicode();
        dst[2 * i] = static_cast<unsigned char>(unit & 0xff);
        dst[2 * i + 1] = static_cast<unsigned char>(unit >> 8);
    }
    return count;
}

QString Utf16BytesToQString(const void *data, unsigned length)
{
    if (!data)
        return QString();
    const auto *src = static_cast<const unsigned char *>(data);
    const unsigned units = length / 2;
    QString result;
    // The reservation is capped at 4096 units, so a large length does not reserve memory up front.
    result.reserve(int(qMin<unsigned>(units, 4096)));
    for (unsigned i = 0; i < units; ++i) {
        // Units are read low byte first and end at the first zero unit or after length / 2 units;
        // an odd last byte is ignored.
        const ushort unit = ushort(src[2 * i] | (src[2 * i + 1] << 8));
        if (unit == 0)
            break;
        result.append(QChar(unit));
    }
    return result;
}

namespace {
QTextCodec *gbCodec()
{
    QTextCodec *codec = QTextCodec::codecForName("GB2312");
    if (!codec)
        codec = QTextCodec::codecForName("GB18030");
    return codec;
}
} // namespace

int QStringToGB2312(const QString &text, char **out)
{
    QTextCodec *codec = gbCodec();
    // Without either codec, the text is encoded as UTF-8 instead.
    const QByteArray encoded = codec ? codec->fromUnicode(text) : text.toUtf8();
    // One extra zero byte ends the buffer; the return value counts only the encoded bytes.
    char *buffer = new char[size_t(encoded.size()) + 1];
    std::memset(buffer, 0, size_t(encoded.size()) + 1);
    std::memcpy(buffer, encoded.constData(), size_t(encoded.size()));
    *out = buffer;
    return encoded.size();
}

int Utf8ToGB2312(const char *utf8, char **out)
{
    // A null utf8 is treated as empty, giving a one-byte buffer and 0.
    return QStringToGB2312(QString::fromUtf8(utf8 ? utf8 : ""), out);
}

// ---- numbers and file names ----

float RoundFloat(float x, int n)
{
    // Otherwise rounds half up at n decimals: 1.25 with n = 1 scales to 12.5, floor(13.0) gives
    // 13, and the result is 1.3.
    if (n < 0 || x < 0)
        return -1;
    int p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    const float scaled = x * float(p);
    return float(static_cast<qint32>(std::floor(scaled + 0.5f))) / float(p);
}

qint64 GetFileSize(const QString &path)
{
    QFile file(path);
    // Returns 0 both for a file that cannot be opened and for an empty one.
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.size();
}

QString ReplaceFileExtension(const QString &path, const QString &ext)
{
    if (ext.isEmpty())
        return path;
    // Only a dot after the last separator belongs to the file name.
    const int lastSep = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    // "dir.v2/file" with "xml" has its only dot before the separator and gives "dir.v2/file.xml";
    // "a/b.txt" gives "a/b.xml" with either ".xml" or "xml".
    int dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot <= lastSep)
        dot = -1;
    if (ext.startsWith(QLatin1Char('.')))
        return (dot < 0 ? path : path.left(dot)) + ext;
    if (dot < 0)
        return path + QLatin1Char('.') + ext;
    return path.left(dot + 1) + ext;
}

// ---- byte buffers ----

int AppendBytes(std::vector<char> *buffer, const void *data, int n)
{
    if (!buffer || !data)
        return 0;
    if (n <= 0)
        return int(buffer->size());
    const char *src = static_cast<const char *>(data);
    const char *begin = buffer->data();
    const char *end = begin + buffer->size();
    if (!buffer->empty() && src >= begin && src < end) {
        // Source inside the buffer: read by offset after any reallocation.
        const size_t offset = size_t(src - begin);
        const size_t count = size_t(n);
        // A range that runs past the buffer's end appends nothing and returns the unchanged size.
        if (offset + count > buffer->size())
            return int(buffer->size());
        // With capacity reserved first, push_back never reallocates during the loop.
        buffer->reserve(buffer->size() + count);
        for (size_t i = 0; i < count; ++i)
            buffer->push_back((*buffer)[offset + i]);
    } else {
        buffer->insert(buffer->end(), src, src + n);
    }
    return int(buffer->size());
}

bool WriteBytesAt(std::vector<char> *buffer, int position, const void *data, int n)
{
    if (!buffer || !data || position < 0 || n < 0)
        return false;
    // Checked in qint64 so position + n cannot overflow; the buffer never grows, so the range must
    // already lie inside it.
    if (qint64(position) + qint64(n) > qint64(buffer->size()))
        return false;
    std::memcpy(buffer->data() + position, data, size_t(n));
    return true;
}

int CopyBytesOut(const std::vector<char> *buffer, void *out)
{
    if (!buffer || !out)
        return 0;
    // out must hold buffer->size() bytes; an empty buffer copies nothing and returns 0.
    if (!buffer->empty())
        std::memcpy(out, buffer->data(), buffer->size());
    return int(buffer->size());
}

// ---- motor file ----

void ReadMotorXml(const QString &path, std::vector<__stMotorInfo *> &list)
{
    std::vector<MotorFileEntry> motors;
    if (!readMotorFile(path, motors))
        return; // missing, refused or damaged: no records
    // An absent or non-numeric id or initial angle becomes 0.
    const auto number = [](const std::optional<QString> &text) { return text ? text->trimmed().toInt() : 0; };
    // The list is appended to, not cleared; each record is heap-allocated and freed by
    // FreeMotorList.
    for (const MotorFileEntry &motor : motors)
        list.push_back(new __stMotorInfo{number(motor.id), number(motor.initAngle)});
}

void FreeMotorList(std::vector<__stMotorInfo *> &list)
{
    for (auto *record : list)
        delete record;
    list.clear();
}

int GetRobotMotorCount()
{
    std::vector<__stMotorInfo *> list;
    ReadMotorXml(CConfigs::getLocalRobotPath(QStringLiteral("Mirvok7.xml")), list);
    const int count = int(list.size());
    FreeMotorList(list);
    return count;
}

// ---- files and folders ----

QString GetFileDirPath(const QString &path)
{
    return QFileInfo(path).absoluteDir().absolutePath();
}

bool MakeDirIfMissing(const QString &path)
{
    // Returns false for an existing folder just as for a failed creation; mkdir creates one level
    // only, so a missing parent makes it fail.
    if (QFileInfo(path).isDir())
        return false;
    return QDir().mkdir(path);
}

QString GetFileBaseName(const QString &path)
{
    // baseName stops at the first dot: "a.tar.gz" gives "a", while GetFileSuffix gives "gz".
    return QFileInfo(path).baseName();
}

QString GetFileSuffix(const QString &path)
{
    if (path.isEmpty())
        return QString();
    return QFileInfo(path).suffix();
}

bool CopyFileReplace(const QString &from, const QString &to, bool replace)
{
    if (from.isEmpty() || to.isEmpty() || from == to || !QFileInfo::exists(from))
        return false;
    // QFile::copy does not overwrite, so with replace false an existing target makes the call
    // return false.
    if (replace && QFileInfo::exists(to))
        QFile::remove(to);
    const QString dir = GetFileDirPath(to);
    if (!QFileInfo(dir).isDir())
        QDir().mkpath(dir);
    return QFile::copy(from, to);
}

qint64 ReadWholeFile(const QString &path, char **data, qint64 length)
{
    if (!data)
        return 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // A length of 0 or less reads the whole file, so an empty file returns 0.
    if (length <= 0)
        length = file.size();
    if (length <= 0)
        return 0;
    // A null *data gets a new[] buffer of length bytes for the caller to free with delete[]; a
    // non-null one must already hold length bytes.
    if (!*data)
        *data = new char[size_t(length)];
    // The result can be fewer than length bytes, and a failed read gives 0.
    return qMax<qint64>(0, file.read(*data, length));
}

QString JoinPath(const QString &folder, const QString &name)
{
    const QString sep = QDir::separator();
    // A separator is added only when neither side has one at the join: with "/", "a" and "b" give
    // "a/b".
    const QString joined = (folder.endsWith(sep) || name.startsWith(sep)) ? folder + name : folder + sep + name;
    return QDir::toNativeSeparators(joined);
}

bool WriteWholeFile(const QString &path, const char *data, int length, QString *reason)
{
    // A length of 0 is refused here, while saveBytesAtomically accepts it; the message uses the
    // "AtomicSave" context, so it shares that translation.
    if (path.isEmpty() || !data || length <= 0) {
        if (reason)
            *reason = QCoreApplication::translate("AtomicSave", "Nothing to write.");
        return false;
    }
    return saveBytesAtomically(path, data, length, reason);
}

QString appendReason(const QString &text, const QString &reason)
{
    return reason.isEmpty() ? text : text + QLatin1Char('\n') + reason;
}

QStringList ListFiles(const QString &folder)
{
    if (folder.isEmpty())
        return {};
    // Only files are listed, sorted by name without regard to case, as absolute paths; a missing
    // folder gives an empty list.
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    QStringList paths;
    for (const QFileInfo &info : entries)
        paths << info.absoluteFilePath();
    return paths;
}

QStringList ListFilesContaining(const QString &folder, const QString &part)
{
    QStringList paths = ListFiles(folder);
    if (part.isEmpty())
        return paths;
    QStringList kept;
    // The part is matched against the whole absolute path, so text in a folder name matches every
    // file inside it.
    for (const QString &p : paths)
        if (p.contains(part, Qt::CaseSensitive))
            kept << p;
    return kept;
}

void EmptyFolder(const QString &folder)
{
    if (folder.isEmpty())
        return;
    // Hidden and system entries are included, so no entry is skipped for its attributes.
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &info : entries) {
        if (info.isSymLink()) {
            // Remove the link itself; never descend through it.
            QFile::remove(info.absoluteFilePath());
        } else if (info.isDir()) {
            // Subfolders are emptied but not removed, so the folder keeps a tree of empty folders.
            EmptyFolder(info.absoluteFilePath());
        } else {
            QFile::remove(info.absoluteFilePath());
        }
    }
}
