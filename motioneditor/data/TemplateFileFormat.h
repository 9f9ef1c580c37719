#pragma once
// Template files (".tpl") and the template drag data "TemplateAction".
//
// Template file, all integers uint32 little-endian:
//   0   total file size in bytes (24 + N)
//   4   length of the magic: 12
//   8   magic "kvx-template" (no terminator)
//   20  N, the length of the group data
//   24  N bytes: one action group in the GroupData layout
//
// "TemplateAction" drag data: the N bytes of group data (the MIME text is the
// template's name).
#include "CActionBlockGroupManager.h"

#include <QByteArray>
#include <QString>
#include <memory>

class TemplateFileFormat
{
public:
    static constexpr int kHeaderBytes = 24;
    static constexpr int kMagicBytes = 12;
    static const char kMagic[];    // "kvx-template"
    static const char kMimeType[]; // "TemplateAction"

    // The file image for groupData (GroupData bytes); empty when too large.
    static QByteArray Encode(const char *groupData, int length);
    static QByteArray Encode(const CActionBlockGroupManager &group);

    // Checks the header (size at least 24, first field = size, second field
    // 12, magic, 24 + N within the size, in 64-bit arithmetic) and, with
    // checkGroup, that the N bytes are a sound GroupData record of exactly N
    // bytes. On success groupData gets the N bytes; on failure it is left
    // untouched and errorText names the fault.
    static bool Decode(const char *data, qint64 length, QByteArray *groupData, QString *errorText = nullptr,
                       bool checkGroup = true);

    // "TemplateAction" data: the group's GroupData bytes.
    static QByteArray EncodeTemplateAction(const CActionBlockGroupManager &group);
    // A new group read from "TemplateAction" data; null (errorText set) when
    // the bytes are not one sound GroupData record.
    static std::unique_ptr<CActionBlockGroupManager> DecodeTemplateAction(const char *data, qint64 length,
                                                                          QString *errorText = nullptr);
};
