#include "KVXUpdateAdministrator.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

void KVXUpdateItem::setUpdateCheckStatus(int status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit sigUpdateCheckStatusChanged(status);
}

KVXUpdateAdministrator::KVXUpdateAdministrator() = default;

KVXUpdateAdministrator::~KVXUpdateAdministrator() = default;

KVXUpdateAdministrator *KVXUpdateAdministrator::getInstance()
{
    // Lives until the end of the process, like the module it stands in for.
    static KVXUpdateAdministrator *admin = new KVXUpdateAdministrator;
    return admin;
}

void KVXUpdateAdministrator::onExit()
{
    m_exited = true;
    if (m_embedWindow)
        m_embedWindow->hide();
    if (m_pcSoftWindow)
        m_pcSoftWindow->hide();
}

void KVXUpdateAdministrator::checkUpdateSystemsEmbedded(bool)
{
    ++m_embedChecks;
    emit sigOnGetSystemEmbedVersionInfo(m_currentEmbed, m_latestEmbed, m_embedStatus);
    emit sigSystemEmbedVersionStatus(m_embedStatus);
    emit sigIsSystemEmbedVersionNeedCopyUpdate(m_needCopyUpdate);
}

void KVXUpdateAdministrator::setSystemEmbedVersions(const QString &current, const QString &latest, int status)
{
    m_currentEmbed = current;
    m_latestEmbed = latest;
    m_embedStatus = status;
}

void KVXUpdateAdministrator::updateSystemEmbedVersion()
{
    ++m_embedUpdates;
    getSysEmbedUpdateWidget()->show();
}

QWidget *KVXUpdateAdministrator::makeInfoWindow(const QString &objectName, const QString &text)
{
    auto *window = new QWidget(nullptr, Qt::Dialog);
    window->setObjectName(objectName);
    auto *layout = new QVBoxLayout(window);
    auto *label = new QLabel(text, window);
    label->setObjectName(QStringLiteral("labelInfo"));
    layout->addWidget(label);
    window->resize(320, 120);
    return window;
}

QWidget *KVXUpdateAdministrator::getSysEmbedUpdateWidget()
{
    if (!m_embedWindow)
        m_embedWindow.reset(makeInfoWindow(QStringLiteral("SysEmbedUpdateWidget"), QString()));
    auto *label = m_embedWindow->findChild<QLabel *>(QStringLiteral("labelInfo"));
    label->setText(m_currentEmbed.isEmpty() ? tr("No robot firmware information is available.")
                                            : tr("Robot firmware %1, latest %2").arg(m_currentEmbed, m_latestEmbed));
    return m_embedWindow.get();
}

void KVXUpdateAdministrator::showSytemPCSoftVersionUI()
{
    if (!m_pcSoftWindow)
        m_pcSoftWindow.reset(makeInfoWindow(QStringLiteral("PCSoftVersionWidget"),
                                            tr("No update service is configured on this platform.")));
    m_pcSoftWindow->show();
}
