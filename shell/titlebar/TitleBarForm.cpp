/*
 * Builds the title bar's widgets and layouts in code, as setupUi and retranslateUi on the form
 * class. setupUi fixes the bar at 61 pixels high and splits it into three columns. The left column
 * holds window buttons above the tab row and sign-in controls, the middle one the menu button, and
 * the right one minimise, maximise and close. Two helpers give the window buttons and the tab
 * buttons their shared settings. setupUi ends by calling retranslateUi, which sets every text and
 * so must run only after all widgets exist.
 */
#include "TitleBarForm.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Window buttons have a fixed size and take no focus, so clicking one leaves keyboard focus where
// it was. Their look comes from the style sheets the title bar sets.
QPushButton *windowButton(QWidget *parent, const char *name, const QSize &size)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(size);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Tab buttons are checkable so the title bar's button group can keep one selected. They show text
// beside a 20 by 20 icon and take focus only by the Tab key.
QToolButton *tabButton(QWidget *parent, const char *name, const QSize &minimum, const QSize &maximum)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumSize(minimum);
    button->setMaximumSize(maximum);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::TabFocus);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIconSize(QSize(20, 20));
    return button;
}

} // namespace

void Ui_TitleBar::setupUi(QWidget *TitleBar)
{
    // A name the caller has already set is kept.
    if (TitleBar->objectName().isEmpty())
        TitleBar->setObjectName(QStringLiteral("TitleBar"));
    // The width is only a starting size. The height is locked at 61, and the fixed vertical policy
    // stops layouts from stretching the bar.
    TitleBar->resize(1121, 61);
    TitleBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    TitleBar->setFixedHeight(61);

    horizontalLayoutMain = new QHBoxLayout(TitleBar);
    horizontalLayoutMain->setObjectName(QStringLiteral("horizontalLayoutMain"));
    // Zero margins and spacing let the three columns meet the bar's edges.
    horizontalLayoutMain->setSpacing(0);
    horizontalLayoutMain->setContentsMargins(0, 0, 0, 0);

    // Left column: hidden window buttons above the tab row.
    verticalLayoutLeft = new QVBoxLayout;
    verticalLayoutLeft->setObjectName(QStringLiteral("verticalLayoutLeft"));
    verticalLayoutLeft->setSpacing(0);
    horizontalLayoutWinBtns = new QHBoxLayout;
    horizontalLayoutWinBtns->setObjectName(QStringLiteral("horizontalLayoutWinBtns"));
    horizontalLayoutWinBtns->setSpacing(7);
    horizontalLayoutWinBtns->setContentsMargins(8, 5, 0, 0);
    pbClose = windowButton(TitleBar, "pbClose", QSize(12, 12));
    pbMin = windowButton(TitleBar, "pbMin", QSize(12, 12));
    pbMax = windowButton(TitleBar, "pbMax", QSize(12, 12));
    horizontalLayoutWinBtns->addWidget(pbClose);
    horizontalLayoutWinBtns->addWidget(pbMin);
    horizontalLayoutWinBtns->addWidget(pbMax);
    horizontalLayoutWinBtns->addStretch(1);
    verticalLayoutLeft->addLayout(horizontalLayoutWinBtns);

    horizontalLayoutTabs = new QHBoxLayout;
    horizontalLayoutTabs->setObjectName(QStringLiteral("horizontalLayoutTabs"));
    horizontalLayoutTabs->setSpacing(20);
    // The 185-pixel left margin indents the tabs; the title bar later resets only the top margin.
    horizontalLayoutTabs->setContentsMargins(185, 12, 0, 0);
    tbEdit = tabButton(TitleBar, "tbEdit", QSize(122, 33), QSize(122, 33));
    // Equal minimum and maximum sizes hold Edit and Syncing at 122 by 33, while the action library
    // tab may widen up to 171.
    tbActions = tabButton(TitleBar, "tbActions", QSize(122, 33), QSize(171, 33));
    tbSync = tabButton(TitleBar, "tbSync", QSize(122, 33), QSize(122, 33));
    horizontalLayoutTabs->addWidget(tbEdit);
    horizontalLayoutTabs->addWidget(tbActions);
    horizontalLayoutTabs->addWidget(tbSync);
    // The stretch pushes the welcome label and the login button to the right end of the tab row.
    horizontalLayoutTabs->addStretch(1);
    horizontalLayoutWelcomeUser = new QHBoxLayout;
    horizontalLayoutWelcomeUser->setObjectName(QStringLiteral("horizontalLayoutWelcomeUser"));
    horizontalLayoutWelcomeUser->setSpacing(8);
    labelWelcome = new QLabel(TitleBar);
    labelWelcome->setObjectName(QStringLiteral("labelWelcome"));
    labelWelcome->setFixedHeight(20);
    pBUserLogin = new QPushButton(TitleBar);
    pBUserLogin->setObjectName(QStringLiteral("pBUserLogin"));
    pBUserLogin->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    pBUserLogin->setFocusPolicy(Qt::TabFocus);
    horizontalLayoutWelcomeUser->addWidget(labelWelcome);
    horizontalLayoutWelcomeUser->addWidget(pBUserLogin);
    horizontalLayoutTabs->addLayout(horizontalLayoutWelcomeUser);
    verticalLayoutLeft->addLayout(horizontalLayoutTabs);
    // Stretch factors 8, 1 and 1 give the left column most of the spare width and the other two
    // columns a small share each.
    horizontalLayoutMain->addLayout(verticalLayoutLeft, 8);

    // Middle column: the menu button.
    horizontalLayoutMenu = new QHBoxLayout;
    horizontalLayoutMenu->setObjectName(QStringLiteral("horizontalLayoutMenu"));
    horizontalLayoutMenu->setSpacing(26);
    // The leading stretch right-aligns the 27 by 21 menu button in its column.
    horizontalLayoutMenu->addStretch(1);
    pbWin_Menu = windowButton(TitleBar, "pbWin_Menu", QSize(27, 21));
    horizontalLayoutMenu->addWidget(pbWin_Menu);
    horizontalLayoutMain->addLayout(horizontalLayoutMenu, 1);

    // Right column: minimise, maximise/restore, close.
    horizontalLayoutRight = new QHBoxLayout;
    horizontalLayoutRight->setObjectName(QStringLiteral("horizontalLayoutRight"));
    horizontalLayoutRight->setSpacing(16);
    horizontalLayoutRight->setContentsMargins(0, 0, 14, 0);
    // The leading stretch and the 14-pixel right margin keep the three 12 by 12 buttons against
    // the right edge, 16 pixels apart.
    horizontalLayoutRight->addStretch(1);
    pbWin_Min = windowButton(TitleBar, "pbWin_Min", QSize(12, 12));
    pbWin_Max = windowButton(TitleBar, "pbWin_Max", QSize(12, 12));
    pbWin_Close = windowButton(TitleBar, "pbWin_Close", QSize(12, 12));
    horizontalLayoutRight->addWidget(pbWin_Min);
    horizontalLayoutRight->addWidget(pbWin_Max);
    horizontalLayoutRight->addWidget(pbWin_Close);
    horizontalLayoutMain->addLayout(horizontalLayoutRight, 1);

    // Comes last because retranslateUi sets text on the widgets created above.
    retranslateUi(TitleBar);
}

// The widget argument is unused. Texts come from the translator under the "TitleBar" context, so
// translation files must use that context.
void Ui_TitleBar::retranslateUi(QWidget *)
{
    tbEdit->setText(QCoreApplication::translate("TitleBar", "Edit"));
    tbActions->setText(QCoreApplication::translate("TitleBar", "Action Library"));
    tbSync->setText(QCoreApplication::translate("TitleBar", "Syncing"));
    labelWelcome->setText(QCoreApplication::translate("TitleBar", "Welcome"));
    pBUserLogin->setText(QCoreApplication::translate("TitleBar", "Login/Register"));
    // Window buttons get empty text so only their border images show.
    pbClose->setText(QString());
    pbMin->setText(QString());
    pbMax->setText(QString());
    pbWin_Menu->setText(QString());
    pbWin_Min->setText(QString());
    pbWin_Max->setText(QString());
    pbWin_Close->setText(QString());
}
