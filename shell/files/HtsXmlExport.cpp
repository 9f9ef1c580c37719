#include "HtsXmlExport.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("HtsExport", text);
}

bool setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

const QString kNull = QStringLiteral("NULL");

} // namespace

QDomElement CreateFrameElement(QDomDocument &document, const HtsFrameInfo &frame)
{
    QStringList angles;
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

bool SaveXmlDocument(const QString &path, const QDomDocument &document)
{
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    document.save(stream, 4, QDomNode::EncodingFromTextStream);
    stream.flush();
    if (stream.status() != QTextStream::Ok) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool ExportHtsToXml(const char *hts, int length, const QString &path, QString *error)
{
    if (!hts || length < 1)
        return setError(error, tr("There is no robot frame data to export."));
    if (path.isEmpty())
        return setError(error, tr("No file name was given for the XML export."));
    if (!IsHtsDataValid(hts, length))
        return setError(error, tr("The robot frame data is damaged."));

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
    while (offset < length) {
        const char *found = nullptr;
        if (!FindHtsFrame(hts + offset, length - offset, &found))
            break;
        HtsFrameInfo frame; // pairs start as {0, 0}
        if (ParseHtsFrame(found, hts::kRecordSize, &frame))
            root.appendChild(CreateFrameElement(document, frame));
        offset = (found - hts) + hts::kRecordSize;
    }
    int total = 0;
    GetHtsTotalTime(hts, length, &total);
    root.appendChild(CreateTrailElement(document, total));

    if (!SaveXmlDocument(path, document))
        return setError(error, tr("The XML file cannot be written."));
    return true;
}
