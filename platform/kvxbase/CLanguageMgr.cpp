#include "CLanguageMgr.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

CLanguageMgr::CLanguageMgr() = default;
CLanguageMgr::~CLanguageMgr() = default;

CLanguageMgr *CLanguageMgr::getInstance()
{
    static CLanguageMgr *mgr = new CLanguageMgr;
    return mgr;
}

QStringList CLanguageMgr::supportedLanguages()
{
    return {QStringLiteral("zh_CN"), QStringLiteral("en"), QStringLiteral("zh_HU")};
}

void CLanguageMgr::setApplication(QCoreApplication *app)
{
    getInstance()->m_app = app;
}

bool CLanguageMgr::setLanguage(const QString &folder, const QString &code)
{
    CLanguageMgr *self = getInstance();
    QCoreApplication *app = self->m_app ? self->m_app : QCoreApplication::instance();
    const QString keyword = supportedLanguages().contains(code) ? code : QStringLiteral("en");
    if (app && self->m_translator) {
        app->removeTranslator(self->m_translator.get());
        self->m_translator.reset();
    }
    bool installed = false;
    if (keyword != QLatin1String("en")) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QStringLiteral("mirvorobot_") + keyword, folder) && app) {
            app->installTranslator(translator.get());
            self->m_translator = std::move(translator);
            installed = true;
        }
    }
    self->m_keyword = keyword;
    emit self->sigLanguageChanged(keyword);
    return installed;
}

QString CLanguageMgr::getLanguageKeyword() const
{
    return m_keyword;
}

QString CLanguageMgr::getNetLanguageKeyword(const QString &keyword)
{
    if (keyword == QLatin1String("zh_CN"))
        return QStringLiteral("CN");
    if (keyword == QLatin1String("zh_HU"))
        return QStringLiteral("HU");
    return QStringLiteral("EN");
}
