/*
 * A fixed-geometry modal dialog that asks for a template name of at most 30 characters. The name
 * row and the button row sit at absolute positions rather than under a dialog-wide layout. OK
 * copies the field into m_name and accepts; Cancel rejects without touching m_name, which the
 * constructor leaves empty. The two slots are bound through the buttons' object names, and the
 * texts are rebuilt on each language change.
 */
#include "DialogCommandBox.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int kMaxNameLength = 30;
}

DialogCommandBox::DialogCommandBox(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogCommandBox"));
    resize(240, 173);

    auto *nameRow = new QWidget(this);
    nameRow->setObjectName(QStringLiteral("layoutWidget"));
    // Absolute placement inside the 240x173 dialog: the dialog has no layout of its own, so
    // resizing it does not move these rows.
    nameRow->setGeometry(20, 50, 200, 23);
    auto *row = new QHBoxLayout(nameRow);
    row->setContentsMargins(0, 0, 0, 0);
    m_labelInstruction = new QLabel(nameRow);
    m_labelInstruction->setObjectName(QStringLiteral("labelInstruction"));
    m_lineEditBlockName = new QLineEdit(nameRow);
    m_lineEditBlockName->setObjectName(QStringLiteral("lineEditBlockName"));
    // The limit applies to typed text and to text set or pasted into the field alike.
    m_lineEditBlockName->setMaxLength(kMaxNameLength);
    m_lineEditBlockName->setAttribute(Qt::WA_MacShowFocusRect, false);
    row->addWidget(m_labelInstruction);
    row->addWidget(m_lineEditBlockName);

    auto *buttonRow = new QWidget(this);
    buttonRow->setObjectName(QStringLiteral("horizontalLayoutWidget"));
    buttonRow->setGeometry(20, 110, 201, 41);
    auto *buttons = new QHBoxLayout(buttonRow);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_btnCancel = new QPushButton(buttonRow);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnOK = new QPushButton(buttonRow);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    // Both buttons get the same fixed 80-pixel width and a 31 to 32 pixel height. They are added
    // after the expanding spacer, so they sit at the right edge.
    for (QPushButton *button : {m_btnCancel, m_btnOK}) {
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        button->setFixedWidth(80);
        button->setMinimumHeight(31);
        button->setMaximumHeight(32);
        buttons->addWidget(button);
    }

    // Enter accepts (OK is the default button), Escape cancels.
    m_btnCancel->setAutoDefault(false);
    m_btnOK->setDefault(true);
    retranslateUi();
    // Starts empty, so a caller that reads m_name after Cancel sees no name.
    m_name = QString();
    QMetaObject::connectSlotsByName(this);
}

DialogCommandBox::~DialogCommandBox() = default;

void DialogCommandBox::retranslateUi()
{
    m_labelInstruction->setText(tr("Instruction"));
    m_btnCancel->setText(tr("Cancel"));
    m_btnOK->setText(tr("OK"));
    setWindowTitle(tr("Save Action Template"));
}

void DialogCommandBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void DialogCommandBox::on_btnOK_clicked()
{
    // The only place m_name takes the field's text; it is unchecked and may be empty.
    m_name = m_lineEditBlockName->text();
    accept();
}

void DialogCommandBox::on_btnCancel_clicked()
{
    reject();
}
