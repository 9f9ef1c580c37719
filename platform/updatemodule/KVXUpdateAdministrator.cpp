/*
 * A singleton that answers update requests with stored data. checkUpdateSystemsEmbedded re-emits
 * the versions last given to setSystemEmbedVersions, and counters record each check and update
 * request. The two windows are built on first use and kept in owned pointers. The firmware window
 * is built with named, empty labels; fillFirmwareWindow finds them by object name and sets their
 * text on every show, so the names used in makeFirmwareWindow and fillFirmwareWindow must match.
 * onExit hides both windows without destroying them.
 */
#include "KVXUpdateAdministrator.h"

#include "RobotController.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// The firmware window's own look: the program's dark dialogs.
const char kFirmwareWindowStyle[] =
    "QWidget#SysEmbedUpdateWidget { background-color: #1f1f1f; }"
    "QLabel { color: #d3d3d3; }"
    "QLabel#labelFirmwareTitle { color: #ffffff; font-weight: bold; }"
    "QPushButton { color: #ffffff; background-color: #375270; border: 1px solid #4a90e2; border-radius: 3px;"
    " padding: 3px 14px; }"
    "QPushButton:hover { background-color: #4a90e2; }";

// Parented to the window, so it is destroyed with it. The object name is how fillFirmwareWindow
// finds it later.
QLabel *addLabel(QWidget *window, const char *objectName)
{
    auto *label = new QLabel(window);
    label->setObjectName(QLatin1String(objectName));
    return label;
}

} // namespace

void KVXUpdateItem::setUpdateCheckStatus(int status)
{
    // The signal is emitted only on an actual change.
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
    // Emits in this order the stored values, or the defaults if nothing was stored yet.
    emit sigOnGetSystemEmbedVersionInfo(m_currentEmbed, m_latestEmbed, m_embedStatus);
    emit sigSystemEmbedVersionStatus(m_embedStatus);
    emit sigIsSystemEmbedVersionNeedCopyUpdate(m_needCopyUpdate);
}

void KVXUpdateAdministrator::setSystemEmbedVersions(const QString &current, const QString &latest, int status)
{
    m_currentEmbed = current;
    m_latestEmbed = latest;
    // Only stores the versions; nothing is emitted until the next check.
    m_embedStatus = status;
}

void KVXUpdateAdministrator::updateSystemEmbedVersion()
{
    ++m_embedUpdates;
    // Each call refills the texts before showing the window.
    getSysEmbedUpdateWidget()->show();
}

QWidget *KVXUpdateAdministrator::makeInfoWindow(const QString &objectName, const QString &text)
{
    // A parentless top-level dialog. The caller takes ownership through its unique_ptr.
    auto *window = new QWidget(nullptr, Qt::Dialog);
    window->setObjectName(objectName);
    auto *layout = new QVBoxLayout(window);
    auto *label = new QLabel(text, window);
    label->setObjectName(QStringLiteral("labelInfo"));
    layout->addWidget(label);
    window->resize(320, 120);
    return window;
}

QWidget *KVXUpdateAdministrator::makeFirmwareWindow()
{
    auto *window = new QWidget(nullptr, Qt::Dialog);
    window->setObjectName(QStringLiteral("SysEmbedUpdateWidget"));
    // A plain QWidget paints the #SysEmbedUpdateWidget background rule only with this attribute.
    window->setAttribute(Qt::WA_StyledBackground);
    window->setStyleSheet(QLatin1String(kFirmwareWindowStyle));
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(20, 16, 20, 14);
    layout->setSpacing(12);
    layout->addWidget(addLabel(window, "labelFirmwareTitle"));
    layout->addWidget(addLabel(window, "labelInfo"));
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    // One grid row per pair: the caption goes right-aligned in column 0, the value in column 1.
    const char *const rows[3][2] = {{"labelRobotNameCaption", "labelRobotName"},
                                    {"labelCurrentVersionCaption", "labelCurrentVersion"},
                                    {"labelLatestVersionCaption", "labelLatestVersion"}};
    for (int r = 0; r < 3; ++r) {
        QLabel *caption = addLabel(window, rows[r][0]);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(caption, r, 0);
        grid->addWidget(addLabel(window, rows[r][1]), r, 1);
    }
    layout->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *close = new QPushButton(window);
    close->setObjectName(QStringLiteral("pbFirmwareClose"));
    // close() hides the window, since WA_DeleteOnClose is not set, so the owned pointer stays
    // valid.
    QObject::connect(close, &QPushButton::clicked, window, &QWidget::close);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    return window;
}

void KVXUpdateAdministrator::fillFirmwareWindow()
{
    QWidget *window = m_embedWindow.get();
    // findChild returns null for an unknown name, so every name used below must exist in
    // makeFirmwareWindow.
    auto label = [window](const char *name) { return window->findChild<QLabel *>(QLatin1String(name)); };
    // Texts are set on every fill, so tr() is evaluated at each show.
    window->setWindowTitle(tr("Robot Firmware Version"));
    label("labelFirmwareTitle")->setText(tr("Robot Firmware Version"));
    window->findChild<QPushButton *>(QStringLiteral("pbFirmwareClose"))->setText(tr("Close"));
    label("labelRobotNameCaption")->setText(tr("Robot:"));
    label("labelCurrentVersionCaption")->setText(tr("Current Version:"));
    label("labelLatestVersionCaption")->setText(tr("Latest Version:"));

    // The robot connected now, as the robot information dialog shows it.
    const CRobotController *robot = g_pRobotController;
    // Counted as connected only when the global controller exists and reports its port open.
    const bool connected = robot && robot->GetPortOpenState() != 0;
    // The stored version wins, then the connected robot's firmware version, then an empty string
    // shown as "Unknown". Example: nothing stored and no robot gives "Unknown".
    const QString current = !m_currentEmbed.isEmpty() ? m_currentEmbed
                            : connected               ? robot->GetFirmwareVersion()
                                                      : QString();
    label("labelInfo")->setText(connected ? QString() : tr("No robot is connected."));
    label("labelInfo")->setVisible(!connected);
    label("labelRobotName")->setText(connected ? robot->GetRobotName() : QString());
    label("labelCurrentVersion")->setText(current.isEmpty() ? tr("Unknown") : current);
    label("labelLatestVersion")->setText(m_latestEmbed.isEmpty() ? tr("Unknown") : m_latestEmbed);
    // When disconnected, the robot rows are hidden and only the title, the info line and the
    // button remain.
    for (const char *name : {"labelRobotNameCaption", "labelRobotName", "labelCurrentVersionCaption",
                             "labelCurrentVersion", "labelLatestVersionCaption", "labelLatestVersion"})
        label(name)->setVisible(connected);
    window->adjustSize();
    // Keeps the width at 360 or more after fitting the contents.
    window->resize(qMax(window->width(), 360), window->height());
}

QWidget *KVXUpdateAdministrator::getSysEmbedUpdateWidget()
{
    // Built once; the fill runs on every call.
    if (!m_embedWindow)
        m_embedWindow.reset(makeFirmwareWindow());
    fillFirmwareWindow();
    return m_embedWindow.get();
}

void KVXUpdateAdministrator::showSytemPCSoftVersionUI()
{
    // Built once; later calls only show it again.
    if (!m_pcSoftWindow)
        m_pcSoftWindow.reset(makeInfoWindow(QStringLiteral("PCSoftVersionWidget"),
                                            tr("No update service is configured on this platform.")));
    m_pcSoftWindow->show();
}
