#pragma once
// The main window's widgets, built in code with the object names that the
// style sheets and the by-name slot connections rely on.
class MovieButton;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;
class QTabWidget;
class QVBoxLayout;
class QWidget;

class Ui_MainWindowWidget
{
public:
    QVBoxLayout *verticalLayout_3 = nullptr;
    QTabWidget *tabWidget = nullptr;
    // Edit page
    QWidget *tabEdit = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QWidget *widgetTBContainer = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QPushButton *pbNew = nullptr;
    QPushButton *pbOpen = nullptr;
    QLabel *labelOpenAndSave = nullptr;
    QPushButton *pbSave = nullptr;
    QPushButton *pbSaveAs = nullptr;
    QPushButton *pbUndo = nullptr;
    QPushButton *pbRedo = nullptr;
    QHBoxLayout *mainHL = nullptr;
    // Action Library page
    QWidget *tabActions = nullptr;
    QVBoxLayout *tabActionsVL = nullptr;
    QWidget *widgetTBActionsContainer = nullptr;
    QHBoxLayout *horizontalLayout_4 = nullptr;
    QPushButton *pbHomePage = nullptr;
    QPushButton *pbActions = nullptr;
    QLabel *labelActionAndFavor = nullptr;
    QPushButton *pbFavorites = nullptr;
    QPushButton *pbMyUpload = nullptr;
    MovieButton *pbDownLoads = nullptr;
    QPushButton *pushButton_actupload = nullptr;
    // Syncing page
    QWidget *tabSyncing = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *actSyncHL = nullptr;

    void setupUi(QWidget *MainWindowWidget);
    void retranslateUi(QWidget *MainWindowWidget);
};
