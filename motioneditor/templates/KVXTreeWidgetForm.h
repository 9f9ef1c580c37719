#pragma once
// The widgets of the template dock, built in code: a "Template" label, the
// search row, the Add / Delete buttons and the System / Custom tabs with one
// template tree each.
#include <QCoreApplication>

class CusTreeWidget;
class DefTreeWidget;
class QComboBox;
class QDockWidget;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;

class Ui_KVXTreeWidget
{
    Q_DECLARE_TR_FUNCTIONS(KVXTreeWidget)
public:
    void setupUi(QDockWidget *dock);
    void retranslateUi(QDockWidget *dock);

    QWidget *dockWidgetContents = nullptr;
    QLabel *labelModel = nullptr;
    QWidget *widgetBtnContainer = nullptr;
    QPushButton *findButton = nullptr;
    QComboBox *listActionName = nullptr;
    QPushButton *addFileButton = nullptr;
    QPushButton *addMotionButton = nullptr;
    QPushButton *deleteFileButton = nullptr;
    QWidget *widgetTabContainer = nullptr;
    QTabWidget *tabWidgetModel = nullptr;
    QWidget *defautTab = nullptr;
    DefTreeWidget *DefaultTreeWidget = nullptr;
    QWidget *CustomTab = nullptr;
    CusTreeWidget *CustomTreeWidget = nullptr;
};
