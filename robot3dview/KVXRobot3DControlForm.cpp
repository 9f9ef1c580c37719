/*
 * Builds the servo control panel's widgets on the panel it is given. The upper area centres a
 * fixed 144x251 robot picture, with checkable servo buttons in absolutely placed rows and a reset
 * button to its right. The lower operation area holds the ID readout, power-off, minus, angle
 * slider and plus, and then three readback buttons. Row positions and servo ids come from the
 * kRows table, and each servo button is stored in btnMotor under its servo id. setupUi calls
 * retranslateUi last, because retranslateUi assumes every label and button already exists.
 */
#include "KVXRobot3DControlForm.h"

#include "ServoPushButton.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct ServoRow
{
    // Suffix for the row widget's and row layout's object names.
    int index;
    // Row geometry in pixels inside the fixed 144x251 picture widget.
    int x, y, w, h;
    // Servo ids for the button at the row's left and right ends. Across the table the sixteen ids
    // 1 to 16 each appear once.
    int left, right;
};

// Rows of servo buttons over the robot picture.
const ServoRow kRows[] = {
    {2, 30, 40, 91, 32, 1, 4},    {3, 10, 80, 121, 32, 2, 5},    {4, 40, 90, 61, 32, 7, 12},
    {5, 0, 110, 141, 32, 3, 6},   {6, 40, 120, 61, 32, 8, 13},   {7, 40, 160, 61, 32, 9, 14},
    {8, 30, 190, 81, 33, 10, 15}, {9, 20, 220, 101, 32, 11, 16},
};

// Fixed-size push buttons, used for the picture-only controls.
QPushButton *smallButton(QWidget *parent, const char *name, int w, int h)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedSize(w, h);
    return b;
}

// Width stays between minW and 130 pixels, with the text shown under the icon.
QToolButton *readButton(QWidget *parent, const char *name, int minW)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    b->setMinimumWidth(minW);
    b->setMaximumWidth(130);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    return b;
}

} // namespace

void KVXRobot3DControlForm::setupUi(QWidget *panel)
{
    if (panel->objectName().isEmpty())
        panel->setObjectName(QStringLiteral("KVXRobot3DControlWidget"));
    panel->resize(340, 345);
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    panel->setMinimumSize(0, 0);
    panel->setMaximumSize(420, 16777215);
    panel->setWindowTitle(QString());

    verticalLayout = new QVBoxLayout(panel);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(1);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    widgetMirvoBG = new QWidget(panel);
    widgetMirvoBG->setObjectName(QStringLiteral("widgetMirvoBG"));
    widgetMirvoBG->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::MinimumExpanding);
    widgetMirvoBG->setMinimumHeight(251);
    widgetMirvoBG->setAttribute(Qt::WA_StyledBackground);
    horizontalLayout_10 = new QHBoxLayout(widgetMirvoBG);
    horizontalLayout_10->setObjectName(QStringLiteral("horizontalLayout_10"));
    horizontalLayout_10->setSpacing(0);
    horizontalLayout_10->setContentsMargins(0, 0, 0, 0);
    // Keeps at least 44 pixels to the left of the picture.
    horizontalLayout_10->addItem(new QSpacerItem(44, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    widgetMirvo = new QWidget(widgetMirvoBG);
    widgetMirvo->setObjectName(QStringLiteral("widgetMirvo"));
    widgetMirvo->setFixedSize(144, 251);
    widgetMirvo->setAttribute(Qt::WA_StyledBackground);
    horizontalLayout_10->addWidget(widgetMirvo, 0, Qt::AlignHCenter);
    verticalLayout_2 = new QVBoxLayout();
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    int l, t, r, b;
    // Keeps the style's default left and bottom margins and sets only top 6 and right 12.
    verticalLayout_2->getContentsMargins(&l, &t, &r, &b);
    verticalLayout_2->setContentsMargins(l, 6, 12, b);
    pushButtonReset = smallButton(widgetMirvoBG, "pushButtonReset", 25, 23);
    verticalLayout_2->addWidget(pushButtonReset);
    verticalLayout_2->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout_10->addLayout(verticalLayout_2);
    horizontalLayout->addWidget(widgetMirvoBG);
    // Stretch 1 for the picture area; the operation area added later has the default stretch of 0
    // and at most 180 pixels of height.
    verticalLayout->addLayout(horizontalLayout, 1);

    for (const ServoRow &row : kRows) {
        auto *rowWidget = new QWidget(widgetMirvo);
        rowWidget->setObjectName(QStringLiteral("horizontalLayoutWidget_%1").arg(row.index));
        // The picture widget has no layout, so rows sit at fixed coordinates. For example, row 5
        // spans x 0 to 141, nearly the whole 144 pixel width.
        rowWidget->setGeometry(row.x, row.y, row.w, row.h);
        auto *rowLayout = new QHBoxLayout(rowWidget);
        rowLayout->setObjectName(QStringLiteral("horizontalLayout_%1").arg(row.index));
        rowLayout->setSpacing(0);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        // The spacer after the left button pushes the right one to the row's far end. In row 4
        // (width 61) the two 21 pixel buttons for servos 7 and 12 leave 19 pixels between them.
        for (int side = 0; side < 2; ++side) {
            const int id = side == 0 ? row.left : row.right;
            auto *button = new ServoPushButton(rowWidget);
            button->setObjectName(QStringLiteral("btnMotor%1").arg(id));
            button->setFixedSize(21, 21);
            button->setCheckable(true);
            button->setText(QString::number(id));
            // Indexed by servo id, so btnMotor gets entries 1 to 16 here; entry 0 is never set by
            // this loop.
            btnMotor[id] = button;
            rowLayout->addWidget(button);
            if (side == 0)
                rowLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        }
    }

    widgetOpContainer = new QWidget(panel);
    widgetOpContainer->setObjectName(QStringLiteral("widgetOpContainer"));
    widgetOpContainer->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    widgetOpContainer->setMaximumHeight(180);
    widgetOpContainer->setAttribute(Qt::WA_StyledBackground);
    verticalLayout_3 = new QVBoxLayout(widgetOpContainer);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(12);
    verticalLayout_3->setContentsMargins(0, 3, 0, 18);

    horizontalLayout_11 = new QHBoxLayout();
    horizontalLayout_11->setObjectName(QStringLiteral("horizontalLayout_11"));
    horizontalLayout_11->setSpacing(8);
    horizontalLayout_11->setContentsMargins(18, 0, 6, 0);
    labelIDOperation = new QLabel(widgetOpContainer);
    labelIDOperation->setObjectName(QStringLiteral("labelIDOperation"));
    labelIDOperation->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    horizontalLayout_11->addWidget(labelIDOperation);
    labelIDOperationValue = new QLabel(widgetOpContainer);
    labelIDOperationValue->setObjectName(QStringLiteral("labelIDOperationValue"));
    // A fixed 15 pixel width keeps the slider and buttons from shifting as the shown id changes
    // length.
    labelIDOperationValue->setFixedWidth(15);
    labelIDOperationValue->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    horizontalLayout_11->addWidget(labelIDOperationValue);
    horizontalLayout_11->addItem(new QSpacerItem(40, 20, QSizePolicy::Preferred, QSizePolicy::Minimum));
    pushButtonPowerOff = smallButton(widgetOpContainer, "pushButtonPowerOff", 21, 19);
    horizontalLayout_11->addWidget(pushButtonPowerOff);
    // The same font goes on both sign buttons.
    const QString signStyle = QStringLiteral("font: 75 18pt \"Helvetica\";");
    pushButtonMinus = smallButton(widgetOpContainer, "pushButtonMinus", 21, 19);
    // Holding the button repeats its clicks, so the angle keeps stepping while it is pressed.
    pushButtonMinus->setAutoRepeat(true);
    pushButtonMinus->setStyleSheet(signStyle);
    horizontalLayout_11->addWidget(pushButtonMinus);
    horizontalSliderAngle = new QSlider(Qt::Horizontal, widgetOpContainer);
    horizontalSliderAngle->setObjectName(QStringLiteral("horizontalSliderAngle"));
    horizontalSliderAngle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    horizontalSliderAngle->setMaximumWidth(180);
    // With the default minimum of 0, the slider covers angles 0 to 180.
    horizontalSliderAngle->setMaximum(180);
    horizontalLayout_11->addWidget(horizontalSliderAngle);
    pushButtonPlus = smallButton(widgetOpContainer, "pushButtonPlus", 21, 19);
    pushButtonPlus->setAutoRepeat(true);
    pushButtonPlus->setStyleSheet(signStyle);
    horizontalLayout_11->addWidget(pushButtonPlus);
    verticalLayout_3->addLayout(horizontalLayout_11);

    horizontalLayout_12 = new QHBoxLayout();
    horizontalLayout_12->setObjectName(QStringLiteral("horizontalLayout_12"));
    horizontalLayout_12->setSpacing(1);
    horizontalLayout_12->setContentsMargins(2, 0, 2, 0);
    // Minimum widths 100, 95 and 95 against a cap of 130 each; the fixed horizontal policy keeps
    // them from stretching across the row.
    pushButtonHandReadBack = readButton(widgetOpContainer, "pushButtonHandReadBack", 100);
    pushButtonReadAll = readButton(widgetOpContainer, "pushButtonReadAll", 95);
    pushButtonLegReadback = readButton(widgetOpContainer, "pushButtonLegReadback", 95);
    horizontalLayout_12->addWidget(pushButtonHandReadBack);
    horizontalLayout_12->addWidget(pushButtonReadAll);
    horizontalLayout_12->addWidget(pushButtonLegReadback);
    verticalLayout_3->addLayout(horizontalLayout_12);
    verticalLayout->addWidget(widgetOpContainer);

    retranslateUi(panel);
}

// The panel argument is unused. All texts use the KVXRobot3DControlWidget context, so the
// catalogue has to hold them under that name.
void KVXRobot3DControlForm::retranslateUi(QWidget *)
{
    labelIDOperation->setText(QCoreApplication::translate("KVXRobot3DControlWidget", "ID:"));
    pushButtonHandReadBack->setText(QCoreApplication::translate("KVXRobot3DControlWidget", "Hand readback"));
    pushButtonReadAll->setText(QCoreApplication::translate("KVXRobot3DControlWidget", "All readback"));
    pushButtonLegReadback->setText(QCoreApplication::translate("KVXRobot3DControlWidget", "Leg readback"));
    // The picture-only buttons name their action in a tool tip.
    pushButtonReset->setToolTip(QCoreApplication::translate("KVXRobot3DControlWidget", "Reset all servos"));
    pushButtonPowerOff->setToolTip(QCoreApplication::translate("KVXRobot3DControlWidget", "Power off the servos"));
    pushButtonMinus->setToolTip(QCoreApplication::translate("KVXRobot3DControlWidget", "Decrease the angle"));
    pushButtonPlus->setToolTip(QCoreApplication::translate("KVXRobot3DControlWidget", "Increase the angle"));
}
