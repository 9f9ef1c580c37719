/*
 * Base widget that runs retranslateUi on each language change, paints its style-sheet background
 * and, when enabled, drags its window by a top strip. Static helpers show a widget
 * application-modally in a local event loop, set frameless window flags and load a style sheet.
 */
#include "KVXWidget.h"

#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

KVXWidget::KVXWidget(QWidget *parent, Qt::WindowFlags flags) : QWidget(parent, flags) {}

KVXWidget::~KVXWidget() = default;

void KVXWidget::retranslateUi() {}

void KVXWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void KVXWidget::paintEvent(QPaintEvent *)
{
    // Drawing PE_Widget is what lets a style-sheet background show on a plain QWidget subclass.
    QStyleOption opt;
    opt.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &painter, this);
}

void KVXWidget::mousePressEvent(QMouseEvent *event)
{
    // Positions relative to this window, also for presses forwarded from children.
    const QPoint local = mapFromGlobal(event->globalPos());
    // Only a left press in rows 0 to titleBarHeight-1 starts a drag, so a height of 0 never drags.
    m_dragging = m_enableMove && event->button() == Qt::LeftButton && local.y() >= 0 && local.y() < m_titleBarHeight;
    if (m_dragging)
        m_dragOffset = event->globalPos() - window()->frameGeometry().topLeft();
    QWidget::mousePressEvent(event);
}

void KVXWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        window()->move(event->globalPos() - m_dragOffset);
    QWidget::mouseMoveEvent(event);
}

void KVXWidget::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

namespace {
// Ends a local event loop when the watched widget hides or is destroyed.
class HideWatcher : public QObject
{
public:
    HideWatcher(QWidget *widget, QEventLoop *loop) : m_loop(loop) { widget->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide || event->type() == QEvent::Close)
            m_loop->quit();
        // Returns the base result, so the hide or close still reaches the widget.
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop *m_loop;
};
} // namespace

void KVXWidget::execByAppModal(QWidget *widget)
{
    if (!widget)
        return;
    // The widget may be destroyed while the loop runs; the destroyed connection ends the loop
    // then, and the guard tells afterwards whether the widget still exists.
    QPointer<QWidget> guard(widget);
    widget->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    HideWatcher watcher(widget, &loop);
    QObject::connect(widget, &QObject::destroyed, &loop, &QEventLoop::quit);
    widget->show();
    loop.exec();
    if (guard)
        guard->removeEventFilter(&watcher);
}

void KVXWidget::applyKVXWinFlags(QWidget *widget)
{
    if (widget)
        widget->setWindowFlags(widget->windowFlags() | Qt::FramelessWindowHint | Qt::Window);
}

void KVXWidget::setDefaultStyle(QWidget *widget, const QString &qssResource)
{
    if (!widget)
        return;
    QFile file(qssResource);
    // If the file cannot be opened, the widget keeps its current style sheet.
    if (file.open(QIODevice::ReadOnly))
        widget->setStyleSheet(QString::fromUtf8(file.readAll()));
}
