/*
 * Builds the frame table panel's widgets and layouts in code and gives each an object name.
 * setupUi creates the tree: an upper row holding the group list column and the frame column, then
 * the simulation row, then a bottom spacer. It finishes by calling retranslateUi, which fills in
 * the visible texts. setupUi must run first, because retranslateUi dereferences the widget
 * pointers that setupUi assigns.
 */
#include "MotionPanelForm.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QSpacerItem>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Creates a widget under parent, so Qt deletes it together with its parent, and sets the object
// name from a Latin-1 string.
template <typename T> T *named(QWidget *parent, const char *name)
{
    auto *widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The layout has no parent until it is added to another layout or set on a widget. That step is
// what gives it an owner. Margins are zeroed and spacing is set; callers may override either
// afterwards.
template <typename L> L *bareLayout(const char *name, int spacing)
{
    auto *layout = new L;
    layout->setObjectName(QString::fromLatin1(name));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

void MotionPanelForm::setupUi(QWidget *panel)
{
    // Only the starting size; once the layouts are set, they govern the geometry.
    panel->resize(604, 271);
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    // Passing panel installs this layout as the panel's top layout; every other layout joins the
    // tree through it.
    auto *root = new QVBoxLayout(panel);
    root->setObjectName(QStringLiteral("verticalLayout"));
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto *upper = bareLayout<QHBoxLayout>("horizontalLayout", 3);

    // Left column: the action groups.
    auto *left = bareLayout<QVBoxLayout>("verticalLayout_5", 1);
    labelActionBlocks = named<QLabel>(panel, "labelActionBlocks");
    labelActionBlocks->setFixedHeight(28);
    labelActionBlocks->setMaximumWidth(200);
    m_ListActionGroup = named<QListWidget>(panel, "m_ListActionGroup");
    m_ListActionGroup->setMaximumWidth(180);
    m_ListActionGroup->setFrameShadow(QFrame::Sunken);
    // Extended selection allows several groups to be selected at once with Shift or Ctrl.
    m_ListActionGroup->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Without focus, the list draws no focus frame; the macOS focus rectangle is switched off as
    // well.
    m_ListActionGroup->setFocusPolicy(Qt::NoFocus);
    m_ListActionGroup->setAttribute(Qt::WA_MacShowFocusRect, false);
    left->addWidget(labelActionBlocks);
    left->addWidget(m_ListActionGroup);

    // Right column: the frames of the current group and the edit row.
    auto *right = bareLayout<QVBoxLayout>("verticalLayout_6", 1);
    labelActionFrames = named<QLabel>(panel, "labelActionFrames");
    labelActionFrames->setFixedHeight(28);
    widgetActionOpContainer = named<QWidget>(panel, "widgetActionOpContainer");
    auto *opRow = bareLayout<QHBoxLayout>("horizontalLayout_6", 8);
    widgetActionOpContainer->setLayout(opRow);
    // This expanding spacer comes first in the row, so it pushes the time field, the three buttons
    // and Add to the right edge.
    opRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *timeRow = bareLayout<QHBoxLayout>("horizontalLayout_7", 4);
    // These widgets are parented to the container directly, which is the widget the row's layout
    // is set on.
    labelTime = named<QLabel>(widgetActionOpContainer, "labelTime");
    leBeatValue = named<QLineEdit>(widgetActionOpContainer, "leBeatValue");
    leBeatValue->setFixedWidth(40);
    labelMS = named<QLabel>(widgetActionOpContainer, "labelMS");
    timeRow->addWidget(labelTime);
    timeRow->addWidget(leBeatValue);
    timeRow->addWidget(labelMS);
    opRow->addLayout(timeRow);
    auto *buttonRow = bareLayout<QHBoxLayout>("horizontalLayout_8", 3);
    pbInsert = named<QPushButton>(widgetActionOpContainer, "pbInsert");
    pbInsert->setMinimumSize(65, 30);
    pbInsertSplit = named<QPushButton>(widgetActionOpContainer, "pbInsertSplit");
    pbInsertSplit->setMinimumSize(90, 30);
    pbModify = named<QPushButton>(widgetActionOpContainer, "pbModify");
    pbModify->setMinimumSize(65, 30);
    buttonRow->addWidget(pbInsert);
    buttonRow->addWidget(pbInsertSplit);
    buttonRow->addWidget(pbModify);
    opRow->addLayout(buttonRow);
    // Add may stretch between 48 and 128 pixels wide at a fixed 30-pixel height, unlike the other
    // buttons, which have only minimum sizes.
    pbAdd = named<QPushButton>(widgetActionOpContainer, "pbAdd");
    pbAdd->setMinimumWidth(48);
    pbAdd->setMaximumWidth(128);
    pbAdd->setFixedHeight(30);
    pbAdd->setIconSize(QSize(16, 15));
    opRow->addWidget(pbAdd);
    // A fixed 6-pixel gap that keeps Add away from the container's right edge.
    opRow->addItem(new QSpacerItem(6, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    // Added after the label and the operation row, so the frame table sits below them in the right
    // column.
    twActionList = named<QTableWidget>(panel, "twActionList");
    right->addWidget(labelActionFrames);
    right->addWidget(widgetActionOpContainer);
    right->addWidget(twActionList);

    // Left is added before right, so the group list stands to the left of the frames.
    upper->addLayout(left);
    upper->addLayout(right);
    root->addLayout(upper);

    // The united simulation row.
    widgetSimulateContainer = named<QWidget>(panel, "widgetSimulateContainer");
    widgetSimulateContainer->setMinimumWidth(50);
    auto *simRow = bareLayout<QHBoxLayout>("horizontalLayout_2", 16);
    // Replaces the zero margins set by bareLayout with 24 pixels on the left and 40 on the right.
    simRow->setContentsMargins(24, 0, 40, 0);
    widgetSimulateContainer->setLayout(simRow);
    btnUnitedSimulation = named<QPushButton>(widgetSimulateContainer, "btnUnitedSimulation");
    btnPause = named<QPushButton>(widgetSimulateContainer, "btnPause");
    btnStop = named<QPushButton>(widgetSimulateContainer, "btnStop");
    simRow->addWidget(btnUnitedSimulation);
    simRow->addWidget(btnPause);
    simRow->addWidget(btnStop);
    auto *musicRow = bareLayout<QHBoxLayout>("horizontalLayout_3", 10);
    labelMusiIcon = named<QLabel>(widgetSimulateContainer, "labelMusiIcon");
    musicRow->addWidget(labelMusiIcon);
    // A column with the name and time line above the slider, placed to the right of the music
    // icon.
    auto *musicColumn = bareLayout<QVBoxLayout>("verticalLayout_2", 0);
    auto *musicLine = bareLayout<QHBoxLayout>("horizontalLayout_4", 0);
    labelMusicName = named<QLabel>(widgetSimulateContainer, "labelMusicName");
    labelMusicTime = named<QLabel>(widgetSimulateContainer, "labelMusicTime");
    musicLine->addWidget(labelMusicName);
    // Pushes the music time to the right end of the line, away from the name.
    musicLine->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    musicLine->addWidget(labelMusicTime);
    musicSlider = named<QSlider>(widgetSimulateContainer, "musicSlider");
    musicSlider->setOrientation(Qt::Horizontal);
    // The slider starts disabled; nothing in this file enables it.
    musicSlider->setEnabled(false);
    musicColumn->addLayout(musicLine);
    musicColumn->addWidget(musicSlider);
    musicRow->addLayout(musicColumn);
    simRow->addLayout(musicRow);
    root->addWidget(widgetSimulateContainer);
    // Takes up spare height beneath the simulation row.
    root->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));

    retranslateUi(panel);
}

// Each text goes through QCoreApplication::translate under the context "COptionsMotionWidget", so
// an installed translator can replace it. Calling this again refreshes the texts. The widget
// argument is ignored.
void MotionPanelForm::retranslateUi(QWidget *)
{
    labelActionBlocks->setText(QCoreApplication::translate("COptionsMotionWidget", "Action Groups"));
    labelActionFrames->setText(QCoreApplication::translate("COptionsMotionWidget", "Action Blocks"));
    labelTime->setText(QCoreApplication::translate("COptionsMotionWidget", "Time"));
    labelMS->setText(QCoreApplication::translate("COptionsMotionWidget", "ms"));
    pbInsert->setText(QCoreApplication::translate("COptionsMotionWidget", "Insert"));
    pbInsertSplit->setText(QCoreApplication::translate("COptionsMotionWidget", "InsertSplit"));
    pbModify->setText(QCoreApplication::translate("COptionsMotionWidget", "Modify"));
    pbAdd->setText(QCoreApplication::translate("COptionsMotionWidget", "Add"));
    // The three simulation buttons are given tool tips only, no text.
    btnUnitedSimulation->setToolTip(QCoreApplication::translate("COptionsMotionWidget", "Play"));
    btnPause->setToolTip(QCoreApplication::translate("COptionsMotionWidget", "Pause"));
    btnStop->setToolTip(QCoreApplication::translate("COptionsMotionWidget", "Stop"));
}
