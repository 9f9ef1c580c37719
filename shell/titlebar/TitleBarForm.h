#pragma once
// The title bar's widgets, built in code with the object names the styles
// and the by-name slot connections rely on.
#include <QtGlobal>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;

class Ui_TitleBar
{
public:
    QHBoxLayout *horizontalLayoutMain = nullptr;
    QVBoxLayout *verticalLayoutLeft = nullptr;
    QHBoxLayout *horizontalLayoutWinBtns = nullptr;
    QHBoxLayout *horizontalLayoutTabs = nullptr;
    QHBoxLayout *horizontalLayoutWelcomeUser = nullptr;
    QHBoxLayout *horizontalLayoutMenu = nullptr;
    QHBoxLayout *horizontalLayoutRight = nullptr;
    QPushButton *pbClose = nullptr;
    QPushButton *pbMin = nullptr;
    QPushButton *pbMax = nullptr;
    QToolButton *tbEdit = nullptr;
    QToolButton *tbActions = nullptr;
    QToolButton *tbSync = nullptr;
    QLabel *labelWelcome = nullptr;
    QPushButton *pBUserLogin = nullptr;
    QPushButton *pbWin_Menu = nullptr;
    QPushButton *pbWin_Min = nullptr;
    QPushButton *pbWin_Max = nullptr;
    QPushButton *pbWin_Close = nullptr;

    void setupUi(QWidget *TitleBar);
    void retranslateUi(QWidget *TitleBar);
};
