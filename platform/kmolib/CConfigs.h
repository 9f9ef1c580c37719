#pragma once
// The folder provider: every folder the program reads or writes.
//
// All data folders lie under one data root (the application data folder, or
// $MIRVO_HOME when set); the settings live in the user configuration folder
// ($MIRVO_HOME/config when set). Folders are created on first use. Folder
// texts carry no trailing separator.
//
// The robot model, translations and the run-time resource bundles ship with
// the program; instance() seeds the robot, language and resource folders from
// the shipped copies (installed share folder, build tree, or source tree).
#include "kmolib_global.h"
#include <QString>

class KMOLIB_EXPORT CConfigs
{
public:
    static CConfigs *instance();

    static QString getDataRoot();
    static QString getLocalUserConfigDir();
    static QString getLocalUserConfigPath(const QString &fileName);

    static QString getLocalActLibDir();
    static QString getLocalCusTemplateDir();
    static QString getLocalDefaultTemplateDir();
    static QString getLocalDownloadDir();
    static QString getLocalLanguageDir();
    static QString getLocalMusicDir();
    static QString getLocalWaveDir();
    static QString getLocalTempDir();
    static QString getLocalPreviewImgDir();
    static QString getLocalRecommendImgDir();
    static QString getLocalLogDir();
    static QString getLocalRobotDir();
    static QString getLocalResDir();
    static QString getLocalRobotPath(const QString &fileName);
    static QString getLocalResPath(const QString &fileName);

    // Folders on the robot's storage, as the robot controller names them.
    static QString getRobotDirAction();
    static QString getRobotDirMyDownload();

    // folder + "/" + file.
    static QString getFilePath(const QString &folder, const QString &file);

    // Copies shipped files into the robot, language, resource and System template folders
    // where they are missing or older than the shipped copy.
    void seedShippedFiles();

private:
    CConfigs();
};
