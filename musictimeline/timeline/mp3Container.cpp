/*
 * Puts the timeline view above a horizontal scroll bar and ties them together in both directions.
 * The view reports its scroll range and cell index, the container applies them to the bar, and
 * moving the bar scrolls the view. Wheel turns over the container are passed to the scroll bar, so
 * they move the timeline sideways.
 */
#include "mp3Container.h"

#include "MP3Widget.h"
#include "ui_mp3Container.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QWheelEvent>

mp3Container::mp3Container(QWidget *parent) : KVXWidget(parent), m_ui(std::make_unique<Ui::mp3Container>())
{
    m_ui->setupUi(this);
    m_pMP3Widget = new MP3Widget(this);
    // Created without a parent; adding it to the layout below gives it this widget as its parent.
    m_pScrollBar = new QScrollBar(Qt::Horizontal);
    m_pScrollBar->setFixedHeight(18);
    m_ui->verticalLayout->addWidget(m_pMP3Widget);
    m_ui->verticalLayout->addWidget(m_pScrollBar);

    // Bar to view for user scrolling; the next two connections carry the view's range and cell
    // back to the bar.
    connect(m_pScrollBar, &QScrollBar::valueChanged, m_pMP3Widget, &MP3Widget::OnScrollBarValueChanged);
    connect(m_pMP3Widget, &MP3Widget::SigRangeChanged, this, &mp3Container::OnRangeChanged);
    connect(m_pMP3Widget, &MP3Widget::SigCellIndexChanged, this, &mp3Container::OnCellIndexChanged);
}

mp3Container::~mp3Container() = default;

void mp3Container::OnRangeChanged(int min, int max, int nStep)
{
    m_pScrollBar->setRange(min, max);
    // Single and page step are kept equal, so an arrow click or a page click moves exactly one
    // step.
    if (nStep != m_pScrollBar->singleStep()) {
        m_pScrollBar->setSingleStep(nStep);
        m_pScrollBar->setPageStep(nStep);
    }
}

void mp3Container::OnCellIndexChanged(int index)
{
    const int before = m_pScrollBar->value();
    // The bar's value is in step units. Example: cell 7 with a page step of 100 gives 700.
    const int wanted = index * m_pScrollBar->pageStep();
    m_pScrollBar->setValue(wanted);
    // A clamped value equal to the present one emits nothing: bring the view
    // back to the cell the scroll bar really shows.
    if (m_pScrollBar->value() == before && before != wanted)
        m_pMP3Widget->OnScrollBarValueChanged(before);
}

void mp3Container::wheelEvent(QWheelEvent *event)
{
    if (!m_pScrollBar)
        return;
    // A copy is posted because the original belongs to the caller. postEvent needs a heap event
    // and deletes it once it has been delivered.
    auto *copy = new QWheelEvent(QPointF(event->position()), QPointF(event->globalPosition()), event->pixelDelta(),
                                 event->angleDelta(), event->buttons(), event->modifiers(), event->phase(),
                                 event->inverted(), event->source());
    QCoreApplication::postEvent(m_pScrollBar, copy);
}
