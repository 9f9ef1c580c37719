/*
 * Lists template files under one folder item and lets a template be dragged out as mime data. A
 * left press reads the pressed item's file into m_templateData, and a move past the drag distance
 * wraps those bytes with the template's name and runs the drag, so a press must come before each
 * drag. DefTreeWidget and CusTreeWidget differ only in the template folder they use.
 */
#include "CTemplateActTreeWdg.h"

#include "CConfigs.h"
#include "CMessageBox.h"
#include "MirvoRobotLog.h"
#include "TemplateFileFormat.h"
#include "TemplateStore.h"

#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QFileInfo>
#include <QIcon>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>

CTemplateActTreeWdg::CTemplateActTreeWdg(const QString &templateDir, QWidget *parent)
    : QTreeWidget(parent), m_templateDir(templateDir)
{
}

CTemplateActTreeWdg::~CTemplateActTreeWdg() = default;

void CTemplateActTreeWdg::Fill(const QStringList &paths)
{
    // The pressed item is cleared before clear(), which deletes the items it could point to.
    m_pPressedItem = nullptr;
    clear();
    if (paths.isEmpty())
        return;
    auto *folder = new QTreeWidgetItem(this);
    // cleanPath drops a trailing separator so that baseName names the folder: a path ending in
    // /templates/ shows templates.
    folder->setText(0, QFileInfo(QDir::cleanPath(m_templateDir)).baseName());
    folder->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    folder->setIcon(0, QIcon(QStringLiteral(":/res/images/icon_dir.png")));
    const QIcon icon(CConfigs::getLocalResPath(QStringLiteral("loginhead.png")));
    for (const QString &path : paths) {
        auto *item = new QTreeWidgetItem(folder);
        item->setText(0, TemplateStore::NameOf(path));
        item->setData(0, kPathRole, path);
        item->setIcon(0, icon);
    }
    expandAll();
}

QTreeWidgetItem *CTemplateActTreeWdg::ItemForPath(const QString &path) const
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *folder = topLevelItem(i);
        for (int j = 0; j < folder->childCount(); ++j) {
            if (folder->child(j)->data(0, kPathRole).toString() == path)
                return folder->child(j);
        }
    }
    return nullptr;
}

bool CTemplateActTreeWdg::IsTemplateItem(const QTreeWidgetItem *item)
{
    // True only for children of a top-level item, which is where Fill puts templates.
    return item && item->parent() && !item->parent()->parent();
}

bool CTemplateActTreeWdg::ReadTemplateOf(QTreeWidgetItem *item)
{
    // Whatever was read before must not travel with this item's drag.
    m_templateData.clear();
    m_templateName.clear();
    if (!IsTemplateItem(item) || !QFileInfo(m_templateDir).isDir())
        return false;
    QString path = item->data(0, kPathRole).toString();
    // An item whose stored path no longer leads to a file is looked up by its shown name in the
    // folder.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        path = TemplateStore::FindByName(m_templateDir, item->text(0));
    if (path.isEmpty())
        return false;
    QByteArray groupData;
    QString error;
    // A file that cannot be read counts as invalid.
    if (!TemplateStore::Read(path, &groupData, &error)) {
        MirvoRobotLog::getInstance()->printError(QStringLiteral("Template not read: %1").arg(error));
        // The failure is both logged with the reader's message and shown to the user.
        CMessageBox::warning(nullptr, tr("data"), tr("invalid file"), QMessageBox::Ok);
        return false;
    }
    m_templateData = groupData;
    m_templateName = item->text(0);
    return true;
}

QMimeData *CTemplateActTreeWdg::CreateDragData() const
{
    if (m_templateData.isEmpty())
        return nullptr;
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(TemplateFileFormat::kMimeType), m_templateData);
    data->setText(m_templateName);
    return data;
}

void CTemplateActTreeWdg::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressX = event->pos().x();
        m_pressY = event->pos().y();
        m_pPressedItem = itemAt(event->pos());
        // A press on empty space also drops the template read before, so no old data can be
        // dragged.
        if (!m_pPressedItem) {
            m_templateData.clear();
            m_templateName.clear();
            return;
        }
        // Only a template that read soundly may be dragged.
        if (!ReadTemplateOf(m_pPressedItem))
            m_pPressedItem = nullptr;
    }
    QTreeWidget::mousePressEvent(event);
}

void CTemplateActTreeWdg::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || !m_pPressedItem)
        return;
    // This is the Manhattan distance: moving 3 px right and 4 px down counts as 7, compared with
    // the platform's drag start distance.
    const int distance = qAbs(event->pos().x() - m_pressX) + qAbs(event->pos().y() - m_pressY);
    if (distance < QApplication::startDragDistance())
        return;
    QMimeData *data = CreateDragData();
    // The pressed item is cleared before the drag runs, so moves during or after it start no
    // second drag.
    m_pPressedItem = nullptr; // one drag per press
    if (data)
        ExecDrag(data);
}

void CTemplateActTreeWdg::ExecDrag(QMimeData *data)
{
    auto *drag = new QDrag(this);
    // The drag takes ownership of data.
    drag->setMimeData(data);
    const QPixmap pixmap(CConfigs::getLocalResPath(QStringLiteral("loginhead.png")));
    if (!pixmap.isNull())
        drag->setPixmap(pixmap.scaled(30, 30, Qt::IgnoreAspectRatio));
    // exec blocks until the drop or cancel, and only a move is offered.
    drag->exec(Qt::MoveAction);
    drag->deleteLater();
}

DefTreeWidget::DefTreeWidget(QWidget *parent) : CTemplateActTreeWdg(CConfigs::getLocalDefaultTemplateDir(), parent) {}

CusTreeWidget::CusTreeWidget(QWidget *parent) : CTemplateActTreeWdg(CConfigs::getLocalCusTemplateDir(), parent) {}
