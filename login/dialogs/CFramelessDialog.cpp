#include "CFramelessDialog.h"

#include "CLanguageMgr.h"

#include <QEvent>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

namespace {
const QPoint kNoDrag(-1, -1);
}

// The style sheets and images live in this library's resource bundle; a
// program that links the library statically must register it explicitly.
static void initLoginResources()
{
    Q_INIT_RESOURCE(login);
}

CFramelessDialog::CFramelessDialog(QWidget *parent) : QDialog(parent)
{
    // The library's own texts load with the program's and switch with them.
    CLanguageMgr::addCatalogue(QStringLiteral("kvxlogin"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
}

CFramelessDialog::~CFramelessDialog() = default;

void CFramelessDialog::setRequestRunning(bool running)
{
    m_bRequestRunning = running;
    setEnabled(!running);
}

void CFramelessDialog::loadStyleSheet(const QString &resource)
{
    initLoginResources();
    QFile file(resource);
    if (file.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(file.readAll()));
}

void CFramelessDialog::done(int result)
{
    // The nested event loop of a waiting request still delivers window-close
    // and key events; the dialog stays until its request is over.
    if (m_bRequestRunning)
        return;
    QDialog::done(result);
}

void CFramelessDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void CFramelessDialog::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragPos = event->globalPos() - frameGeometry().topLeft();
    event->accept();
}

void CFramelessDialog::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    if (m_dragPos != kNoDrag)
        move(event->globalPos() - m_dragPos);
    event->accept();
}

void CFramelessDialog::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragPos = kNoDrag;
    event->accept();
}

void CFramelessDialog::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
