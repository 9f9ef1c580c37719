#pragma once
// Turns a project container into an ".hts" robot frame image.
#include "ActionFileTypes.h"

#include <QString>

// data is a project container. On success *hts gets a new[] image (freed by
// the caller with delete[]) and *htsLength its size; on failure *hts is null,
// *htsLength 0 and *error (when given) tells why.
bool ExportHtsData(const char *data, int length, char **hts, int *htsLength, QString *error = nullptr);

// The image of all frames of all groups in order. Fails with nothing
// allocated for no frames, more than 65535 frames, or a frame whose times do
// not fit a robot record.
bool BuildHtsData(const GroupInfoList &groups, char **hts, int *htsLength, QString *error = nullptr);
