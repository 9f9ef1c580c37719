#pragma once
// The interface language: loads the translation catalogues for a language
// code ("en", "zh_CN", "zh_HU") and installs them, which makes every widget
// re-apply its texts. The program's catalogue is "mirvorobot"; a library with
// texts of its own adds its catalogue ("kvxrobot3dview", "kvxlogin"), which is
// then loaded with the program's and switches with it.
#include "kvxbase_global.h"
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QCoreApplication;
class QTranslator;

class KVXBASE_EXPORT CLanguageMgr : public QObject
{
    Q_OBJECT
public:
    static CLanguageMgr *getInstance();

    static void setApplication(QCoreApplication *app);
    // Loads "<folder>/<catalogue>_<code>.qm" of every catalogue when present;
    // an empty or unknown code means English (the source texts). Returns
    // whether the program's catalogue was installed.
    static bool setLanguage(const QString &folder, const QString &code);

    // Adds a catalogue (a file name stem); repeated calls add it once. When a
    // language is already applied, the catalogue is loaded for it at once.
    static void addCatalogue(const QString &name);
    static QStringList catalogues();

    QString getLanguageKeyword() const;
    // The keyword the account service expects for an interface language.
    static QString getNetLanguageKeyword(const QString &keyword);
    static QStringList supportedLanguages();

signals:
    void sigLanguageChanged(const QString &code);

private:
    CLanguageMgr();
    ~CLanguageMgr() override;
    QCoreApplication *application() const;
    // Loads and installs one catalogue for the current folder and keyword.
    bool installCatalogue(const QString &name);
    void removeTranslators();

    QCoreApplication *m_app = nullptr;
    QStringList m_catalogues{QStringLiteral("mirvorobot")};
    std::vector<std::unique_ptr<QTranslator>> m_translators;
    QString m_folder;
    QString m_keyword = QStringLiteral("en");
};
