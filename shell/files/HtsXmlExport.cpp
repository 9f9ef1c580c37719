/*
 * Writes a validated .hts image as an XML file. ExportHtsToXml builds a QDomDocument whose root
 * carries four fixed attributes. It appends a frame element for each record found and decoded in
 * turn and a trail element with the image's total time, then hands the document to
 * SaveXmlDocument. SaveXmlDocument serializes it through QXmlStreamWriter with a fixed attribute
 * order, so the same image gives the same bytes each run. It saves the result with
 * saveBytesAtomically only after checking that the target folder exists.
 */
#include "HtsXmlExport.h"

#include "HtsExportText.h"

#include <shell/helpers/AtomicSave.h>
#include <shell/helpers/SharedHelpers.h>

#include <QBuffer>
#include <QFileInfo>
#include <QStringList>
#include <QXmlStreamWriter>
#include <cerrno>
#include <cstring>

namespace {

using hts::setError;

// The value given to all four attributes of the root element.
const QString kNull = QStringLiteral("NULL");

} // namespace

QDomElement CreateFrameElement(QDomDocument &document, const HtsFrameInfo &frame)
{
    QStringList angles;
    // Angles are looked up by id for ids 1 to 16; an id with no pair is written as 0, and the
    // values are joined with '#'.
    for (int id = 1; id <= hts::kDecodedServos; ++id) {
        int angle = 0;
        for (const HtsFrameInfo::Pair &p : frame.motors)
            if (p.id == id) {
                angle = p.angle;
                break;
            }
        angles << QString::number(angle);
    }
    QDomElement e = document.createElement(QStringLiteral("frame"));
    e.setAttribute(QStringLiteral("xmldata"), angles.join(QLatin1Char('#')));
    // Record units are 20 ms each; the total already includes the units ParseHtsFrame adds back.
    e.setAttribute(QStringLiteral("xmlRunTime"), frame.runUnits * 20);
    e.setAttribute(QStringLiteral("xmlAllRunTime"), frame.totalUnits * 20);
    e.setAttribute(QStringLiteral("xmlFrameStatus"), frame.kind);
    e.setAttribute(QStringLiteral("xmlFrameIndex"), frame.position);
    e.setAttribute(QStringLiteral("xmlFrameAll"), frame.frameCount);
    return e;
}

QDomElement CreateTrailElement(QDomDocument &document, int total)
{
    QDomElement e = document.createElement(QStringLiteral("trail"));
    e.setAttribute(QStringLiteral("xmlAllRunTime"), total);
    return e;
}

namespace {

// The attributes of each element in the order they are written; QDom keeps
// attributes in a hash, so its own output changes order from run to run.
QStringList attributeOrder(const QString &element)
{
    if (element == QLatin1String("frame_xml"))
        return {QStringLiteral("actionname"), QStringLiteral("versionname"), QStringLiteral("actionImagePath"),
                QStringLiteral("actionVideoPath")};
    if (element == QLatin1String("frame"))
        return {QStringLiteral("xmldata"),        QStringLiteral("xmlRunTime"),    QStringLiteral("xmlAllRunTime"),
                QStringLiteral("xmlFrameStatus"), QStringLiteral("xmlFrameIndex"), QStringLiteral("xmlFrameAll")};
    if (element == QLatin1String("trail"))
        return {QStringLiteral("xmlAllRunTime")};
    return {};
}

void writeElement(QXmlStreamWriter &writer, const QDomElement &element)
{
    writer.writeStartElement(element.tagName());
    const QDomNamedNodeMap attributes = element.attributes();
    // Known attributes come first in their listed order, then any others sorted by name.
    QStringList names = attributeOrder(element.tagName());
    QStringList others;
    for (int i = 0; i < attributes.count(); ++i) {
        const QString name = attributes.item(i).nodeName();
        if (!names.contains(name))
            others << name;
    }
    others.sort(); // anything else in a fixed order too
    names << others;
    for (const QString &name : names) {
        // Listed names the element does not carry are skipped.
        if (element.hasAttribute(name))
            writer.writeAttribute(name, element.attribute(name));
    }
    // Child elements are written recursively and text nodes as characters; other node kinds are
    // dropped.
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement())
            writeElement(writer, child.toElement());
        else if (child.isText())
            writer.writeCharacters(child.nodeValue());
    }
    writer.writeEndElement();
}

} // namespace

bool SaveXmlDocument(const QString &path, const QDomDocument &document, QString *reason)
{
    // An empty path fails without setting a reason.
    if (path.isEmpty())
        return false;
    // The document is written in memory and saved through the one safe save:
    // a failed save keeps the previous file, a done one survives a power cut.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The Text flag makes the buffer write line ends in the platform's form.
    buffer.open(QIODevice::WriteOnly | QIODevice::Text);
    QXmlStreamWriter writer(&buffer);
    writer.setCodec("UTF-8");
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(4);
    writer.writeStartDocument(QStringLiteral("1.0"));
    // Only elements under the document are written, so the processing instruction added by
    // ExportHtsToXml is skipped and the declaration comes from writeStartDocument alone.
    for (QDomNode child = document.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement())
            writeElement(writer, child.toElement());
    }
    writer.writeEndDocument();
    if (writer.hasError())
        return false;
    // An export goes into a folder the user chose: it is never made here.
    const QFileInfo folder(QFileInfo(path).absolutePath());
    // A missing folder gives the ENOENT text, and a path that exists but is not a folder gives the
    // ENOTDIR text.
    if (!folder.isDir()) {
        if (reason)
            *reason = QString::fromLocal8Bit(std::strerror(folder.exists() ? ENOTDIR : ENOENT));
        return false;
    }
    return saveBytesAtomically(path, bytes.constData(), bytes.size(), reason);
}

bool ExportHtsToXml(const char *hts, int length, const QString &path, QString *error)
{
    if (!hts || length < 1)
        return setError(error, HtsExportText::tr("There is no robot frame data to export."));
    if (path.isEmpty())
        return setError(error, HtsExportText::tr("No file name was given for the XML export."));
    // Validation comes first, so the records and the trailer sit where the loop and
    // GetHtsTotalTime expect them.
    if (!IsHtsDataValid(hts, length))
        return setError(error, HtsExportText::tr("The robot frame data is damaged."));

    QDomDocument document;
    document.appendChild(document.createProcessingInstruction(QStringLiteral("xml"),
                                                              QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    QDomElement root = document.createElement(QStringLiteral("frame_xml"));
    root.setAttribute(QStringLiteral("actionname"), kNull);
    root.setAttribute(QStringLiteral("versionname"), kNull);
    root.setAttribute(QStringLiteral("actionImagePath"), kNull);
    root.setAttribute(QStringLiteral("actionVideoPath"), kNull);
    document.appendChild(root);

    qint64 offset = 0;
    // Each search resumes just past the last record found, and the loop ends when no valid record
    // is left.
    while (offset < length) {
        const char *found = nullptr;
        if (!FindHtsFrame(hts + offset, length - offset, &found))
            break;
        HtsFrameInfo frame; // pairs start as {0, 0}
        // A record that fails to decode is skipped, but the offset still moves past it.
        if (ParseHtsFrame(found, hts::kRecordSize, &frame))
            root.appendChild(CreateFrameElement(document, frame));
        offset = (found - hts) + hts::kRecordSize;
    }
    int total = 0;
    // The result is not tested: the validity check already ensured at least 33 bytes, so the total
    // is always set.
    GetHtsTotalTime(hts, length, &total);
    root.appendChild(CreateTrailElement(document, total));

    QString reason;
    // The save's reason is passed to appendReason together with the message for the user.
    if (!SaveXmlDocument(path, document, &reason))
        return setError(error, appendReason(HtsExportText::tr("The XML file cannot be written."), reason));
    return true;
}
