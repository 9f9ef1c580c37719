#pragma once
// The XML frame list (root "frame_xml") derived from an ".hts" image.
#include "HtsFormat.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>

// Writes one "frame" element per valid record of the image and a closing
// "trail" element. Writes nothing and fails (with *error when given) for a
// missing or invalid image, an empty path or a failed write.
bool ExportHtsToXml(const char *hts, int length, const QString &path, QString *error = nullptr);

QDomElement CreateFrameElement(QDomDocument &document, const HtsFrameInfo &frame);
QDomElement CreateTrailElement(QDomDocument &document, int total);
// UTF-8, indented by 4 spaces; the file is replaced only when the whole
// document was written.
bool SaveXmlDocument(const QString &path, const QDomDocument &document, QString *reason = nullptr);
