#pragma once
// The interface language: loads the program's translation for a language
// code ("en", "zh_CN", "zh_HU") and installs it, which makes every widget
// re-apply its texts.
#include "kvxbase_global.h"
#include <QObject>
#include <QString>
#include <memory>

class QCoreApplication;
class QTranslator;

class KVXBASE_EXPORT CLanguageMgr : public QObject
{
    Q_OBJECT
public:
    static CLanguageMgr *getInstance();

    static void setApplication(QCoreApplication *app);
    // Loads "<folder>/mirvorobot_<code>.qm" when present; an empty or unknown
    // code means English (the source texts). Returns whether a translation
    // file was installed.
    static bool setLanguage(const QString &folder, const QString &code);

    QString getLanguageKeyword() const;
    // The keyword the account service expects for an interface language.
    static QString getNetLanguageKeyword(const QString &keyword);
    static QStringList supportedLanguages();

signals:
    void sigLanguageChanged(const QString &code);

private:
    CLanguageMgr();
    ~CLanguageMgr() override;
    QCoreApplication *m_app = nullptr;
    std::unique_ptr<QTranslator> m_translator;
    QString m_keyword = QStringLiteral("en");
};
