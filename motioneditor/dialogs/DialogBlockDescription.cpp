/*
 * A modal dialog that shows a group's start and end time in two disabled fields and its name in an
 * editable field of at most 30 characters. The caller fills it with SetStartTime, SetEndTime and
 * SetDescription before running it and reads the public fields afterwards. m_description takes the
 * edited text only when OK is clicked, so after Cancel it keeps the last value set. The two button
 * slots are bound by connectSlotsByName, and the texts are rebuilt by retranslateUi on every
 * language change.
 */
#include "DialogBlockDescription.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DialogBlockDescription::DialogBlockDescription(QWidget *parent, const QString &name)
    : QDialog(parent), m_labelStartTime(new QLabel(this)), m_labelEndTime(new QLabel(this)),
      m_labelDescription(new QLabel(this)), m_lineEditStartime(new QLineEdit(this)),
      m_lineEditEndTime(new QLineEdit(this)), m_lineEditDescription(new QLineEdit(this)),
      m_btnCancel(new QPushButton(this)), m_btnOK(new QPushButton(this))
{
    setObjectName(QStringLiteral("DialogBlockDescription"));
    resize(236, 188);
    m_labelStartTime->setObjectName(QStringLiteral("labelStartTime"));
    m_labelStartTime->setTextFormat(Qt::RichText);
    m_labelEndTime->setObjectName(QStringLiteral("labelEndTime"));
    m_labelDescription->setObjectName(QStringLiteral("labelDescription"));
    m_lineEditStartime->setObjectName(QStringLiteral("lineEditStartime"));
    m_lineEditEndTime->setObjectName(QStringLiteral("lineEditEndTime"));
    m_lineEditDescription->setObjectName(QStringLiteral("lineEditDescription"));
    m_lineEditDescription->setMaxLength(30);
    // These object names matter: connectSlotsByName binds on_btnOK_clicked and
    // on_btnCancel_clicked through "btnOK" and "btnCancel", so renaming either button silently
    // unhooks its slot.
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnCancel->setFixedSize(80, 32);
    m_btnOK->setFixedSize(80, 32);

    auto *grid = new QGridLayout;
    grid->addWidget(m_labelStartTime, 0, 0);
    grid->addWidget(m_lineEditStartime, 0, 1);
    grid->addWidget(m_labelEndTime, 1, 0);
    grid->addWidget(m_lineEditEndTime, 1, 1);
    grid->addWidget(m_labelDescription, 2, 0);
    grid->addWidget(m_lineEditDescription, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttons->addWidget(m_btnCancel);
    buttons->addWidget(m_btnOK);
    // Installed on the dialog itself, so the grid rows stack above the right-aligned button row
    // and follow the dialog's size.
    auto *column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addLayout(buttons);

    // An empty name falls back to the translated "DefaultName", and m_description holds that text
    // until SetDescription or OK changes it.
    m_description = name.isEmpty() ? tr("DefaultName") : name;
    m_lineEditDescription->setText(m_description);
    // The time fields are display-only; SetStartTime and SetEndTime are the only way their text
    // changes.
    m_lineEditStartime->setEnabled(false);
    m_lineEditEndTime->setEnabled(false);
    m_lineEditStartime->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_lineEditEndTime->setAttribute(Qt::WA_MacShowFocusRect, false);
    // Enter accepts (OK is the default button), Escape cancels.
    m_btnCancel->setAutoDefault(false);
    m_btnOK->setDefault(true);
    m_lineEditDescription->setFocus();
    retranslateUi();
    // Runs last, after every button exists and is named, so both slots are found.
    QMetaObject::connectSlotsByName(this);
}

DialogBlockDescription::~DialogBlockDescription() = default;

void DialogBlockDescription::retranslateUi()
{
    setWindowTitle(tr("Modify the description"));
    m_labelStartTime->setText(tr("StartTime"));
    m_labelEndTime->setText(tr("EndTime"));
    m_labelDescription->setText(tr("Description"));
    m_btnCancel->setText(tr("Cancel"));
    m_btnOK->setText(tr("OK"));
}

void DialogBlockDescription::changeEvent(QEvent *event)
{
    // Only LanguageChange rebuilds the texts; the base handler still runs for every event.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void DialogBlockDescription::SetStartTime(float ms)
{
    m_fStartTime = ms;
    // Shown with 6 significant digits: 1500 appears as "1500" and 1234567 as "1.23457e+06".
    // m_fStartTime keeps the full float.
    m_lineEditStartime->setText(QStringLiteral("%1").arg(double(ms), 0, 'g', 6));
}

void DialogBlockDescription::SetEndTime(float ms)
{
    m_fEndTime = ms;
    m_lineEditEndTime->setText(QStringLiteral("%1").arg(double(ms), 0, 'g', 6));
}

void DialogBlockDescription::SetDescription(const QString &text)
{
    // Updates the stored value and the field together, so reading m_description after Cancel still
    // gives this text.
    m_description = text;
    m_lineEditDescription->setText(text);
}

void DialogBlockDescription::on_btnOK_clicked()
{
    // The field is copied only here. Cancel or closing the window leaves m_description as it was,
    // and the text is not checked, so it may be empty.
    m_description = m_lineEditDescription->text();
    accept();
}

void DialogBlockDescription::on_btnCancel_clicked()
{
    reject();
}
