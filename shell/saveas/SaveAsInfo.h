#pragma once
// Where the current project is saved: the main window's record, which the
// save-as dialog reads and updates in place.
#include <QString>

struct SaveAsInfo
{
    qlonglong actionId = 0; // the project's id in the online library; 0 = none yet
    int saveMode = 0;       // 0 not saved by the dialog, 1 saved to local, 2 saved for upload
    QString name;           // project name without extension
    QString folder;         // folder of the project file
    QString musicFile;      // music copy written beside the project
    QString description;
    QString previewImage;

    void clear() { *this = SaveAsInfo(); }
};
