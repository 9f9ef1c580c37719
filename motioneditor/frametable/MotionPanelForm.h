#pragma once
// The widgets of the frame table panel, built in code with the object names
// the panel's slots are wired to by name.
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QTableWidget;
class QWidget;

class MotionPanelForm
{
public:
    void setupUi(QWidget *panel);
    void retranslateUi(QWidget *panel);

    QLabel *labelActionBlocks = nullptr;
    QListWidget *m_ListActionGroup = nullptr;
    QLabel *labelActionFrames = nullptr;
    QWidget *widgetActionOpContainer = nullptr;
    QLabel *labelTime = nullptr;
    QLineEdit *leBeatValue = nullptr;
    QLabel *labelMS = nullptr;
    QPushButton *pbInsert = nullptr;
    QPushButton *pbInsertSplit = nullptr;
    QPushButton *pbModify = nullptr;
    QPushButton *pbAdd = nullptr;
    QTableWidget *twActionList = nullptr;
    QWidget *widgetSimulateContainer = nullptr;
    QPushButton *btnUnitedSimulation = nullptr;
    QPushButton *btnPause = nullptr;
    QPushButton *btnStop = nullptr;
    QLabel *labelMusiIcon = nullptr;
    QLabel *labelMusicName = nullptr;
    QLabel *labelMusicTime = nullptr;
    QSlider *musicSlider = nullptr;
};
