#include "DialogCommandBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DialogCommandBox::DialogCommandBox(QWidget *parent)
    : QDialog(parent), m_labelInstruction(new QLabel(this)), m_lineEditBlockName(new QLineEdit(this)),
      m_btnCancel(new QPushButton(this)), m_btnOK(new QPushButton(this))
{
    setObjectName(QStringLiteral("DialogCommandBox"));
    resize(240, 173);
    m_labelInstruction->setObjectName(QStringLiteral("labelInstruction"));
    m_lineEditBlockName->setObjectName(QStringLiteral("lineEditBlockName"));
    m_lineEditBlockName->setMaxLength(30);
    m_lineEditBlockName->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnCancel->setFixedSize(80, 32);
    m_btnOK->setFixedSize(80, 32);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_labelInstruction);
    row->addWidget(m_lineEditBlockName);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttons->addWidget(m_btnCancel);
    buttons->addWidget(m_btnOK);
    auto *column = new QVBoxLayout(this);
    column->addLayout(row);
    column->addLayout(buttons);

    m_labelInstruction->setText(tr("Instruction"));
    m_btnCancel->setText(tr("Cancel"));
    m_btnOK->setText(tr("OK"));
    setWindowTitle(tr("Save Action Template"));
    QMetaObject::connectSlotsByName(this);
}

DialogCommandBox::~DialogCommandBox() = default;

void DialogCommandBox::on_btnOK_clicked()
{
    m_name = m_lineEditBlockName->text();
    accept();
}

void DialogCommandBox::on_btnCancel_clicked()
{
    reject();
}
