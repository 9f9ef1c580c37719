/*
 * Builds the main window's widget tree by hand, giving every widget the object name that style
 * sheets and by-name slot connections look up. setupUi makes a tab widget with three pages, in
 * this order: Edit, Action Library and Syncing. Edit has a file and undo strip above the empty
 * mainHL row. Action Library has a strip of checkable page buttons. Syncing has a centred row
 * waiting for the sync panel. setupUi calls retranslateUi for the texts, so retranslateUi can run
 * only after setupUi has created every member it touches.
 */
#include "MainWindowForm.h"
#include "MovieButton.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Sets the object name from Latin-1 bytes, which is what lets the style sheet and
// connectSlotsByName find the button, for example on_pbNew_clicked for "pbNew".
QPushButton *button(QWidget *parent, const char *name)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// File buttons keep a fixed width of at least 58 px and at most 25 px of height, and act as plain
// push buttons.
QPushButton *fileButton(QWidget *parent, const char *name)
{
    QPushButton *b = button(parent, name);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    b->setMinimumWidth(58);
    b->setMaximumHeight(25);
    b->setCheckable(false);
    return b;
}

// Library buttons are checkable and start unchecked, so they behave as toggles. The constructor
// later checks pbHomePage to mark the first page.
QPushButton *libraryButton(QWidget *parent, const char *name)
{
    QPushButton *b = button(parent, name);
    b->setCheckable(true);
    b->setChecked(false);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    b->setMinimumSize(78, 28);
    return b;
}

// Makes the thin divider. retranslateUi gives it empty text, so it shows as a blank strip of the
// given width, here 1 px, at most 20 px high.
QLabel *separator(QWidget *parent, const char *name, int width, int maxHeight)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFixedWidth(width);
    label->setMaximumHeight(maxHeight);
    return label;
}

} // namespace

void Ui_MainWindowWidget::setupUi(QWidget *w)
{
    // A name the caller already set is kept; only an unnamed widget gets "MainWindowWidget".
    if (w->objectName().isEmpty())
        w->setObjectName(QStringLiteral("MainWindowWidget"));
    // This is only the starting size. The MainWindowWidget constructor later sets the screen's
    // available geometry and maximizes the window.
    w->resize(1004, 486);

    // Outer layout with 2 px margins and no spacing. buildTitleBar later inserts the title bar at
    // index 0, above the tab widget.
    verticalLayout_3 = new QVBoxLayout(w);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(0);
    verticalLayout_3->setContentsMargins(2, 2, 2, 2);

    // Pages are addressed by index. onClickTab sets the index directly, so the addTab order below
    // (Edit 0, Action Library 1, Syncing 2) is what those indices mean.
    tabWidget = new QTabWidget(w);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    tabWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    // Edit page: the file and undo tool strip above the three work panes.
    tabEdit = new QWidget;
    tabEdit->setObjectName(QStringLiteral("tabEdit"));
    tabEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    verticalLayout_2 = new QVBoxLayout(tabEdit);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(3);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    // The strip is fixed at 36 px high, and its layout starts the buttons 100 px from the left.
    widgetTBContainer = new QWidget(tabEdit);
    widgetTBContainer->setObjectName(QStringLiteral("widgetTBContainer"));
    widgetTBContainer->setFixedHeight(36);
    widgetTBContainer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::MinimumExpanding);
    horizontalLayout_3 = new QHBoxLayout(widgetTBContainer);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(25);
    horizontalLayout_3->setContentsMargins(100, 6, 0, 0);
    pbNew = fileButton(widgetTBContainer, "pbNew");
    pbOpen = fileButton(widgetTBContainer, "pbOpen");
    labelOpenAndSave = separator(widgetTBContainer, "labelOpenAndSave", 1, 20);
    pbSave = fileButton(widgetTBContainer, "pbSave");
    pbSaveAs = fileButton(widgetTBContainer, "pbSaveAs");
    pbUndo = button(widgetTBContainer, "pbUndo");
    pbRedo = button(widgetTBContainer, "pbRedo");
    // The static_casts give the braced list one element type, QWidget *, so the range-for can
    // deduce an initializer_list; the widgets are added left to right in list order.
    for (QWidget *child :
         {static_cast<QWidget *>(pbNew), static_cast<QWidget *>(pbOpen), static_cast<QWidget *>(labelOpenAndSave),
          static_cast<QWidget *>(pbSave), static_cast<QWidget *>(pbSaveAs), static_cast<QWidget *>(pbUndo),
          static_cast<QWidget *>(pbRedo)})
        horizontalLayout_3->addWidget(child);
    // The trailing expanding spacer takes the spare width, so the buttons stay packed on the left.
    horizontalLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_2->addWidget(widgetTBContainer);
    // mainHL has no widget of its own until addLayout puts it into tabEdit's layout. workPage()
    // returns mainHL->parentWidget(), which is tabEdit only after the next lines run.
    mainHL = new QHBoxLayout;
    mainHL->setObjectName(QStringLiteral("mainHL"));
    mainHL->setSpacing(2);
    // Stretch 1 gives the work-pane row all of the page's spare height below the fixed 36 px
    // strip.
    verticalLayout_2->addLayout(mainHL, 1);
    // Tab titles are left empty here and set by retranslateUi.
    tabWidget->addTab(tabEdit, QString());

    // Action Library page: its tool strip; the pages go below it.
    tabActions = new QWidget;
    tabActions->setObjectName(QStringLiteral("tabActions"));
    tabActionsVL = new QVBoxLayout(tabActions);
    tabActionsVL->setObjectName(QStringLiteral("tabActionsVL"));
    tabActionsVL->setSpacing(3);
    tabActionsVL->setContentsMargins(0, 0, 0, 0);
    // The same 36 px strip as on the Edit page, with margins of 60 px on the left and 100 px on
    // the right.
    widgetTBActionsContainer = new QWidget(tabActions);
    widgetTBActionsContainer->setObjectName(QStringLiteral("widgetTBActionsContainer"));
    widgetTBActionsContainer->setFixedHeight(36);
    horizontalLayout_4 = new QHBoxLayout(widgetTBActionsContainer);
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    horizontalLayout_4->setSpacing(25);
    horizontalLayout_4->setContentsMargins(60, 6, 100, 0);
    pbHomePage = libraryButton(widgetTBActionsContainer, "pbHomePage");
    pbActions = libraryButton(widgetTBActionsContainer, "pbActions");
    labelActionAndFavor = separator(widgetTBActionsContainer, "labelActionAndFavor", 1, 20);
    pbFavorites = libraryButton(widgetTBActionsContainer, "pbFavorites");
    pbMyUpload = libraryButton(widgetTBActionsContainer, "pbMyUpload");
    // The downloads button is a MovieButton, not made by the helpers, so its name and sizing are
    // set one by one.
    pbDownLoads = new MovieButton(widgetTBActionsContainer);
    pbDownLoads->setObjectName(QStringLiteral("pbDownLoads"));
    pbDownLoads->setMinimumSize(25, 25);
    pbDownLoads->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    pushButton_actupload = button(widgetTBActionsContainer, "pushButton_actupload");
    pushButton_actupload->setMinimumHeight(28);
    horizontalLayout_4->addWidget(pbHomePage);
    horizontalLayout_4->addWidget(pbActions);
    horizontalLayout_4->addWidget(labelActionAndFavor);
    horizontalLayout_4->addWidget(pbFavorites);
    horizontalLayout_4->addWidget(pbMyUpload);
    // Two expanding spacers share the spare width equally, placing the downloads and upload
    // buttons, with a fixed 40 px gap between them, between the page buttons and the right margin.
    horizontalLayout_4->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout_4->addWidget(pbDownLoads);
    horizontalLayout_4->addItem(new QSpacerItem(40, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    horizontalLayout_4->addWidget(pushButton_actupload);
    horizontalLayout_4->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    tabActionsVL->addWidget(widgetTBActionsContainer);
    tabWidget->addTab(tabActions, QString());

    // Syncing page: the action sync panel goes between the two spacers.
    tabSyncing = new QWidget;
    tabSyncing->setObjectName(QStringLiteral("tabSyncing"));
    verticalLayout = new QVBoxLayout(tabSyncing);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    // The row holds two expanding spacers. buildCardSyncPanel inserts the panel at index 1,
    // between them, which centres it horizontally.
    actSyncHL = new QHBoxLayout;
    actSyncHL->setObjectName(QStringLiteral("actSyncHL"));
    actSyncHL->setSpacing(0);
    actSyncHL->setContentsMargins(20, 34, 20, 20);
    actSyncHL->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    actSyncHL->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(actSyncHL);
    // The expanding vertical spacer pushes the sync row up to the top of the page.
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    tabWidget->addTab(tabSyncing, QString());

    verticalLayout_3->addWidget(tabWidget);

    // Needs every widget above to exist, since it sets their texts.
    retranslateUi(w);
    tabWidget->setCurrentIndex(0);
    // Connects slots of w named on_<object>_<signal> to the children created above, so it must run
    // last, after every named child exists.
    QMetaObject::connectSlotsByName(w);
}

void Ui_MainWindowWidget::retranslateUi(QWidget *w)
{
    // The window title is cleared here. MainWindowWidget::retranslateUi calls updateWindowTitle
    // after this to put the project name back.
    w->setWindowTitle(QString());
    pbNew->setText(QCoreApplication::translate("MainWindowWidget", "New"));
    pbOpen->setText(QCoreApplication::translate("MainWindowWidget", "Open"));
    labelOpenAndSave->setText(QString());
    pbSave->setText(QCoreApplication::translate("MainWindowWidget", "Save"));
    pbSaveAs->setText(QCoreApplication::translate("MainWindowWidget", "Save As"));
    pbUndo->setText(QCoreApplication::translate("MainWindowWidget", "Undo"));
    pbRedo->setText(QCoreApplication::translate("MainWindowWidget", "Redo"));
    // Looks up each tab by its page rather than by a fixed index, so the text follows the page
    // wherever it sits.
    tabWidget->setTabText(tabWidget->indexOf(tabEdit), QCoreApplication::translate("MainWindowWidget", "Edit"));
    pbHomePage->setText(QCoreApplication::translate("MainWindowWidget", "Home Page"));
    pbActions->setText(QCoreApplication::translate("MainWindowWidget", "Actions"));
    labelActionAndFavor->setText(QString());
    pbFavorites->setText(QCoreApplication::translate("MainWindowWidget", "My Favorites"));
    pbMyUpload->setText(QCoreApplication::translate("MainWindowWidget", "My Uploads"));
    pushButton_actupload->setText(QCoreApplication::translate("MainWindowWidget", "Upload Action"));
    tabWidget->setTabText(tabWidget->indexOf(tabActions),
                          QCoreApplication::translate("MainWindowWidget", "Action Library"));
    tabWidget->setTabText(tabWidget->indexOf(tabSyncing), QCoreApplication::translate("MainWindowWidget", "Syncing"));
}
