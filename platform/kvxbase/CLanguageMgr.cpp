/*
 * Holds the single language manager: the catalogue name stems, the chosen folder and keyword, and
 * the translators it installed. setLanguage removes the previous translators and then loads every
 * catalogue for the new keyword. addCatalogue loads a late catalogue at once when a folder has
 * already been set.
 */
#include "CLanguageMgr.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

CLanguageMgr::CLanguageMgr() = default;
CLanguageMgr::~CLanguageMgr() = default;

CLanguageMgr *CLanguageMgr::getInstance()
{
    // Created on first use and never deleted here.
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

QCoreApplication *CLanguageMgr::application() const
{
    // Falls back to the running application when none was set.
    return m_app ? m_app : QCoreApplication::instance();
}

void CLanguageMgr::removeTranslators()
{
    QCoreApplication *app = application();
    // The translators are destroyed by clear even when there is no application to remove them
    // from.
    for (const auto &translator : m_translators)
        if (app)
            app->removeTranslator(translator.get());
    m_translators.clear();
}

bool CLanguageMgr::installCatalogue(const QString &name)
{
    QCoreApplication *app = application();
    // English is the source language, so nothing is loaded and the result is false.
    if (!app || m_keyword == QLatin1String("en"))
        return false;
    auto translator = std::make_unique<QTranslator>();
    // For example, name "kvxlogin" with keyword "zh_CN" loads "kvxlogin_zh_CN" from m_folder.
    if (!translator->load(name + QLatin1Char('_') + m_keyword, m_folder))
        return false;
    app->installTranslator(translator.get());
    m_translators.push_back(std::move(translator));
    return true;
}

bool CLanguageMgr::setLanguage(const QString &folder, const QString &code)
{
    CLanguageMgr *self = getInstance();
    self->removeTranslators();
    self->m_folder = folder;
    // Empty or unknown codes fall back to "en".
    self->m_keyword = supportedLanguages().contains(code) ? code : QStringLiteral("en");
    bool installed = false;
    for (const QString &name : self->m_catalogues) {
        const bool loaded = self->installCatalogue(name);
        // Only the program's catalogue decides the result; failures of the other catalogues are
        // ignored.
        if (name == QLatin1String("mirvorobot"))
            installed = loaded;
    }
    // Emitted even when nothing loaded or the language did not change.
    emit self->sigLanguageChanged(self->m_keyword);
    return installed;
}

void CLanguageMgr::addCatalogue(const QString &name)
{
    CLanguageMgr *self = getInstance();
    if (name.isEmpty() || self->m_catalogues.contains(name))
        return;
    self->m_catalogues.append(name);
    // Before the first setLanguage the folder is empty, so the name is only recorded.
    if (!self->m_folder.isEmpty())
        self->installCatalogue(name);
}

QStringList CLanguageMgr::catalogues()
{
    return getInstance()->m_catalogues;
}

QString CLanguageMgr::getLanguageKeyword() const
{
    return m_keyword;
}

// Any other keyword, "en" included, maps to "EN".
QString CLanguageMgr::getNetLanguageKeyword(const QString &keyword)
{
    if (keyword == QLatin1String("zh_CN"))
        return QStringLiteral("CN");
    if (keyword == QLatin1String("zh_HU"))
        return QStringLiteral("HU");
    return QStringLiteral("EN");
}
