#include "ActionLayer.h"

#include "CActionBlockDataManager.h"
#include "MP3Widget.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <cmath>

namespace {

const QColor kGroupFill(QStringLiteral("#304865"));
const QColor kHighlight(QStringLiteral("#406189"));
const QColor kNameText(QStringLiteral("#c4c4c4"));
const QColor kFrameLine(QStringLiteral("#404040"));
const QColor kRecoupFill(120, 80, 100, 255);

QPen linePen(const QColor &colour, int width)
{
    return QPen(QBrush(colour), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// A tag of 12 or 14 bytes ("analysisRecoup" and its kind) marks a recoup group.
bool isRecoupGroup(const CActionBlockGroupManager *group)
{
    const int length = group->ExtBlockData().size();
    return length == 12 || length == 14;
}

// The span of time the view shows, in ms, and how it maps to pixels.
struct ViewSpan
{
    explicit ViewSpan(const MP3Widget *view)
        : start(view->GetViewStartTime()), end(view->GetViewEndTime()), pixelsPerMs(view->GetPixelsPerMs()),
          scale(view->GetTimeScale())
    {
    }
    int x(double ms) const { return int((ms - start) * pixelsPerMs); }

    double start;
    double end;
    double pixelsPerMs;
    int scale;
};

// Calls draw(index, group, startMs, endMs) for each group the span shows, in
// time order.
template <typename Draw> void forEachShownGroup(const CActionBlockDataManager *data, const ViewSpan &span, Draw draw)
{
    for (int i = data->FirstGroupIndex(float(span.start / span.scale)); i < data->EndIndex(); ++i) {
        CActionBlockGroupManager *group = data->GetAt(i);
        if (!group)
            continue;
        const double gs = double(group->GetStartTime()) * span.scale;
        const double ge = double(group->GetEndTime()) * span.scale;
        if (gs > span.end)
            break;
        if (ge < span.start)
            continue;
        draw(i, group, gs, ge);
    }
}

} // namespace

ActionLayer::ActionLayer(MP3Widget *view) : m_pView(view) {}

ActionLayer::~ActionLayer() = default;

void ActionLayer::AddHighlighted(int groupId)
{
    if (!m_listHighlighted.contains(groupId))
        m_listHighlighted.append(groupId);
}

void ActionLayer::AddHighlightedList(const QList<int> &groupIds)
{
    for (int id : groupIds)
        AddHighlighted(id);
}

void ActionLayer::OnDrawActionGroup(QPixmap *pixmap)
{
    if (!pixmap || pixmap->isNull() || !m_pView || !m_pDataManager)
        return;
    const ViewSpan span(m_pView);
    const int bottom = pixmap->height() - 1;

    QPainter painter(pixmap);
    QFont font = painter.font();
    font.setPixelSize(16);
    painter.setFont(font);
    painter.setBackgroundMode(Qt::TransparentMode);
    const QFontMetrics metrics(font);
    const QPen border = linePen(kHighlight, 2 * m_pView->GetSeparatorWidth());

    forEachShownGroup(m_pDataManager, span, [&](int, const CActionBlockGroupManager *group, double gs, double ge) {
        const int left = gs < span.start ? 0 : span.x(gs);
        const int right = span.x(qMin(ge, span.end));
        const QRect rect(QPoint(left, 0), QPoint(right, bottom));
        painter.fillRect(rect, IsHighlighted(group->GetID()) ? kHighlight : kGroupFill);
        if (isRecoupGroup(group))
            painter.fillRect(rect, kRecoupFill);

        painter.setPen(kNameText);
        const QString name = metrics.elidedText(group->GetDescriptionText(), Qt::ElideRight, right - left + 1);
        painter.drawText(rect, Qt::AlignCenter | Qt::TextWrapAnywhere, name);

        painter.setPen(border);
        painter.drawLine(left, 0, left, bottom);
        painter.drawLine(right, 0, right, bottom);
    });
}

void ActionLayer::onDrawActionFrame(QPixmap *pixmap)
{
    if (!pixmap || pixmap->isNull() || !m_pView || !m_pDataManager)
        return;
    const ViewSpan span(m_pView);
    const int separator = m_pView->GetSeparatorWidth();
    const int bottom = pixmap->height() - 1;

    CActionBlockGroupManager *cursorGroup = nullptr;
    const CActionBlockData *cursorFrame = m_pView->GetFrameAtCursor(&cursorGroup);

    QPainter painter(pixmap);
    const QPen dividerPen = linePen(kFrameLine, separator);
    forEachShownGroup(m_pDataManager, span, [&](int i, const CActionBlockGroupManager *group, double gs, double ge) {
        const CActionBlockGroupManager *previous = i > 0 ? m_pDataManager->GetAt(i - 1) : nullptr;
        const int left = span.x(gs);
        const int right = span.x(qMin(ge, span.end));

        painter.setPen(linePen(group == cursorGroup ? kHighlight : kFrameLine, 2 * separator));
        painter.drawLine(left, 0, right, 0);
        if (!previous || previous != cursorGroup)
            painter.drawLine(left, 0, left, bottom);
        painter.drawLine(right, 0, right, bottom);

        const auto &frames = group->GetAllBlockData();
        double fs = gs;
        for (size_t f = 0; f < frames.size(); ++f) {
            const CActionBlockData *frame = frames[f];
            if (!frame)
                continue;
            const double fe = fs + double(frame->GetAllTime()) * span.scale;
            const int x0 = span.x(fs);
            const int x1 = span.x(fe);
            if (f + 1 < frames.size()) {
                painter.setPen(dividerPen);
                painter.drawLine(x1, 0, x1, bottom);
            }
            if (frame == cursorFrame)
                painter.fillRect(QRect(QPoint(x0, 0), QPoint(x1, bottom)), kHighlight);
            fs = fe;
        }
    });
}
