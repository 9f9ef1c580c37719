/*
 * Builds the template dock's widget tree in code: a title label, a search row with a find button
 * and an editable combo box, a row of three buttons, and a tab widget whose two pages each hold
 * one template tree with no margins. Every widget gets an object name, which the dock's by-name
 * slot wiring and its style sheets match. retranslateUi sets all visible texts; setupUi calls it
 * once before selecting the first tab.
 */
#include "KVXTreeWidgetForm.h"

#include "CTemplateActTreeWdg.h"

#include <QComboBox>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The page is created without a parent; addTab reparents it, and the layout reparents the tree
// into it.
QWidget *tabWith(QWidget *tree, const char *name)
{
    auto *tab = new QWidget;
    tab->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tree);
    return tab;
}

} // namespace

void Ui_KVXTreeWidget::setupUi(QDockWidget *dock)
{
    dock->setObjectName(QStringLiteral("KVXTreeWidget"));
    // The dock is at least 149 by 353 pixels and at most 225 wide; with no features and no allowed
    // area it cannot be closed, moved, floated or docked elsewhere.
    dock->setMinimumSize(149, 353);
    dock->setMaximumWidth(225);
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setAllowedAreas(Qt::NoDockWidgetArea);

    dockWidgetContents = new QWidget;
    dockWidgetContents->setObjectName(QStringLiteral("dockWidgetContents"));
    auto *column = new QVBoxLayout(dockWidgetContents);

    labelModel = new QLabel(dockWidgetContents);
    labelModel->setObjectName(QStringLiteral("labelModel"));
    labelModel->setFixedHeight(28);
    column->addWidget(labelModel);

    widgetBtnContainer = new QWidget(dockWidgetContents);
    widgetBtnContainer->setObjectName(QStringLiteral("widgetBtnContainer"));
    widgetBtnContainer->setMinimumHeight(64);
    auto *buttonsColumn = new QVBoxLayout(widgetBtnContainer);
    auto *searchRow = new QHBoxLayout;
    // A right margin of -1 leaves it to the style.
    searchRow->setContentsMargins(12, 12, -1, 12);
    findButton = new QPushButton(widgetBtnContainer);
    findButton->setObjectName(QStringLiteral("findButton"));
    findButton->setFixedSize(25, 26);
    listActionName = new QComboBox(widgetBtnContainer);
    listActionName->setObjectName(QStringLiteral("listActionName"));
    listActionName->setEditable(true);
    listActionName->setFixedSize(100, 26);
    listActionName->setAcceptDrops(true);
    searchRow->addWidget(findButton);
    searchRow->addWidget(listActionName);
    searchRow->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttonsColumn->addLayout(searchRow);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(3);
    addFileButton = new QPushButton(widgetBtnContainer);
    addFileButton->setObjectName(QStringLiteral("addFileButton"));
    addFileButton->setMinimumSize(101, 31);
    addMotionButton = new QPushButton(widgetBtnContainer);
    addMotionButton->setObjectName(QStringLiteral("addMotionButton"));
    addMotionButton->setMaximumWidth(20);
    deleteFileButton = new QPushButton(widgetBtnContainer);
    deleteFileButton->setObjectName(QStringLiteral("deleteFileButton"));
    deleteFileButton->setMaximumWidth(20);
    buttonRow->addWidget(addFileButton);
    buttonRow->addWidget(addMotionButton);
    buttonRow->addWidget(deleteFileButton);
    buttonsColumn->addLayout(buttonRow);
    column->addWidget(widgetBtnContainer);

    widgetTabContainer = new QWidget(dockWidgetContents);
    widgetTabContainer->setObjectName(QStringLiteral("widgetTabContainer"));
    widgetTabContainer->setMinimumHeight(200);
    auto *tabLayout = new QVBoxLayout(widgetTabContainer);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    tabWidgetModel = new QTabWidget(widgetTabContainer);
    tabWidgetModel->setObjectName(QStringLiteral("tabWidgetModel"));
    // The trees are made without a parent; tabWith's layout adopts them.
    DefaultTreeWidget = new DefTreeWidget;
    DefaultTreeWidget->setObjectName(QStringLiteral("DefaultTreeWidget"));
    CustomTreeWidget = new CusTreeWidget;
    CustomTreeWidget->setObjectName(QStringLiteral("CustomTreeWidget"));
    defautTab = tabWith(DefaultTreeWidget, "defautTab");
    CustomTab = tabWith(CustomTreeWidget, "CustomTab");
    tabWidgetModel->addTab(defautTab, QString());
    tabWidgetModel->addTab(CustomTab, QString());
    tabLayout->addWidget(tabWidgetModel);
    // The stretch of 1 gives all spare height to the tabs.
    column->addWidget(widgetTabContainer, 1);

    dock->setWidget(dockWidgetContents);
    retranslateUi(dock);
    // This selection happens before the dock connects its slots by name, so it triggers none of
    // them.
    tabWidgetModel->setCurrentIndex(0);
}

void Ui_KVXTreeWidget::retranslateUi(QDockWidget *dock)
{
    dock->setWindowTitle(tr("模板"));
    labelModel->setText(tr("Template"));
    findButton->setToolTip(tr("Search"));
    addFileButton->setText(tr("Add File"));
    addMotionButton->setText(tr("Add Motion"));
    addMotionButton->setToolTip(tr("Add Motion"));
    deleteFileButton->setText(tr("Delete File"));
    deleteFileButton->setToolTip(tr("Delete File"));
    // Looking pages up by index keeps each text on its page if the tab order changes.
    tabWidgetModel->setTabText(tabWidgetModel->indexOf(defautTab), tr("System"));
    tabWidgetModel->setTabText(tabWidgetModel->indexOf(CustomTab), tr("Custom"));
    // A header text is set although the dock hides both headers.
    DefaultTreeWidget->headerItem()->setText(0, tr("1"));
    CustomTreeWidget->headerItem()->setText(0, tr("1"));
}
