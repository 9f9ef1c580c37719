/*
 * Builds the caption strip from a title label, a stretch and a fixed 16 by 16 close button in one
 * horizontal row, and forwards the button's click as sigClose.
 */
#include "MyTitleBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

MyTitleBar::MyTitleBar(QWidget *parent) : QWidget(parent)
{
    // The object names are what style sheets select these parts by.
    setObjectName(QStringLiteral("myTitleBar"));
    m_layout = new QHBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("myTitleBarLayout"));
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("labelTitle"));
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("pbTitleClose"));
    m_close->setFixedSize(16, 16);
    // NoFocus keeps a click on the close button from taking keyboard focus.
    m_close->setFocusPolicy(Qt::NoFocus);
    m_layout->addWidget(m_title);
    m_layout->addStretch(1);
    m_layout->addWidget(m_close);
    connect(m_close, &QPushButton::clicked, this, &MyTitleBar::sigClose);
}

MyTitleBar::~MyTitleBar() = default;

void MyTitleBar::setTitle(const QString &title)
{
    m_title->setText(title);
}

QString MyTitleBar::title() const
{
    return m_title->text();
}

void MyTitleBar::paintEvent(QPaintEvent *)
{
    QStyleOption opt;
    opt.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &painter, this);
}
