#include "SettingDialog.h"

#include "LanguageSettingWidget.h"
#include "MyTitleBar.h"
#include "RobotTypeSettingWdg.h"

#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyleOption>
#include <QVBoxLayout>

namespace {
// Source texts of the page list, in page order.
constexpr int kPageListWidth = 110;
const char *const kPageTexts[] = {QT_TRANSLATE_NOOP("dialogsetting", "Language"),
                                  QT_TRANSLATE_NOOP("dialogsetting", "Robot type")};
} // namespace

void Ui_dialogsetting::setupUi(QDialog *dialogsetting)
{
    if (dialogsetting->objectName().isEmpty())
        dialogsetting->setObjectName(QStringLiteral("dialogsetting"));
    verticalLayout = new QVBoxLayout(dialogsetting);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(1);
    verticalLayout->setContentsMargins(16, 9, 16, 16);

    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    myTitleBar = new MyTitleBar(dialogsetting);
    myTitleBar->setObjectName(QStringLiteral("myTitleBar"));
    myTitleBar->setMinimumHeight(45);
    horizontalLayout->addWidget(myTitleBar);
    verticalLayout->addLayout(horizontalLayout);

    horizontalLayoutCenter = new QHBoxLayout;
    horizontalLayoutCenter->setObjectName(QStringLiteral("horizontalLayoutCenter"));
    horizontalLayoutCenter->setSpacing(2);
    verticalLayout->addLayout(horizontalLayoutCenter, 1);

    horizontalLayoutContrl = new QHBoxLayout;
    horizontalLayoutContrl->setObjectName(QStringLiteral("horizontalLayoutContrl"));
    horizontalLayoutContrl->setSpacing(16);
    horizontalLayoutContrl->setContentsMargins(6, 3, 16, 3);
    horizontalLayoutContrl->addStretch(1);
    pbSettingConform = new QPushButton(dialogsetting);
    pbSettingConform->setObjectName(QStringLiteral("pbSettingConform"));
    pbSettingConform->setMinimumSize(80, 32);
    pbSettingCancel = new QPushButton(dialogsetting);
    pbSettingCancel->setObjectName(QStringLiteral("pbSettingCancel"));
    pbSettingCancel->setMinimumSize(80, 32);
    horizontalLayoutContrl->addWidget(pbSettingConform);
    horizontalLayoutContrl->addWidget(pbSettingCancel);
    verticalLayout->addLayout(horizontalLayoutContrl);

    retranslateUi(dialogsetting);
}

void Ui_dialogsetting::retranslateUi(QDialog *dialogsetting)
{
    dialogsetting->setWindowTitle(QCoreApplication::translate("dialogsetting", "Dialog"));
    pbSettingConform->setText(QCoreApplication::translate("dialogsetting", "Conform"));
    pbSettingCancel->setText(QCoreApplication::translate("dialogsetting", "Cancel"));
}

SettingDialog::SettingDialog(const QString &settingsFile, QWidget *parent)
    : CKVXDialog(parent), m_ui(new Ui_dialogsetting), m_settingsFile(settingsFile)
{
    m_ui->setupUi(this);
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);

    m_plistWidget = new QListWidget(this);
    m_plistWidget->setObjectName(QStringLiteral("m_plistWidget"));
    m_plistWidget->setFrameShape(QFrame::NoFrame);
    // The page list keeps a fixed width so that the pages get the rest; it
    // takes keyboard focus (without a focus rectangle) and follows the arrows.
    m_plistWidget->setFixedWidth(kPageListWidth);
    m_plistWidget->setFocusPolicy(Qt::StrongFocus);
    m_plistWidget->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_pStackWidget = new QStackedWidget(this);
    m_pStackWidget->setObjectName(QStringLiteral("m_pStackWidget"));
    m_ui->horizontalLayoutCenter->addWidget(m_plistWidget, 0);
    m_ui->horizontalLayoutCenter->addWidget(m_pStackWidget, 1);

    connect(m_ui->myTitleBar, &MyTitleBar::sigClose, this, &QDialog::close);
    connect(m_ui->pbSettingCancel, &QPushButton::clicked, this, &QDialog::close);
    connect(m_ui->pbSettingConform, &QPushButton::clicked, this, &SettingDialog::slotOnClickedSave);
    connect(m_plistWidget, &QListWidget::itemClicked, this, &SettingDialog::slotItemClicked);
    connect(m_plistWidget, &QListWidget::currentItemChanged, this, &SettingDialog::slotItemClicked);

    m_languagePage = new LanguageSettingWidget(m_pStackWidget);
    addPage(m_languagePage, QCoreApplication::translate("dialogsetting", kPageTexts[0]));
    m_robotTypePage = new robotTypeSettingWdg(m_pStackWidget);
    addPage(m_robotTypePage, QCoreApplication::translate("dialogsetting", kPageTexts[1]));

    QFile qss(QStringLiteral(":/res/qss/mirvoSettingDialogDefault.qss"));
    if (qss.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(qss.readAll()));

    m_ui->myTitleBar->setMinimumHeight(45);
    m_ui->myTitleBar->titleLayout()->setContentsMargins(10, 0, 10, 10);
    resize(350, 450);
    m_ui->pbSettingConform->setDefault(true);
    applyPageTexts();
    m_plistWidget->setCurrentRow(0);
}

SettingDialog::~SettingDialog()
{
    delete m_ui;
}

void SettingDialog::addPage(QWidget *page, const QString &text)
{
    const int index = m_pStackWidget->addWidget(page);
    auto *item = new QListWidgetItem(text, m_plistWidget);
    item->setData(Qt::UserRole, index);
}

void SettingDialog::applyPageTexts()
{
    for (int i = 0; i < m_plistWidget->count() && i < 2; ++i)
        m_plistWidget->item(i)->setText(QCoreApplication::translate("dialogsetting", kPageTexts[i]));
    m_ui->myTitleBar->setTitle(QCoreApplication::translate("dialogsetting", "Preferences"));
}

void SettingDialog::loadSettings(const QString &settingsFile)
{
    m_languagePage->loadSettings(settingsFile);
    m_robotTypePage->loadSettings();
}

void SettingDialog::retranslateUi()
{
    m_ui->retranslateUi(this);
    applyPageTexts();
}

void SettingDialog::slotItemClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    m_pStackWidget->setCurrentIndex(item->data(Qt::UserRole).toInt());
}

void SettingDialog::slotOnClickedSave()
{
    m_languagePage->saveSettings(m_settingsFile);
    m_robotTypePage->saveSettings();
    close();
}

void SettingDialog::slotOnClickedCancel()
{
    close();
}

void SettingDialog::slotOnClickedClosed()
{
    close();
}

void SettingDialog::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
    event->accept();
}

void SettingDialog::mouseMoveEvent(QMouseEvent *event)
{
    if ((event->buttons() & Qt::LeftButton) && m_dragOffset != QPoint(-1, -1))
        move(event->globalPos() - m_dragOffset);
    event->accept();
}

void SettingDialog::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragOffset = QPoint(-1, -1);
    event->accept();
}

void SettingDialog::paintEvent(QPaintEvent *)
{
    QStyleOption opt;
    opt.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &painter, this);
}
