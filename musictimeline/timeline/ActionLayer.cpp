#include "ActionLayer.h"

#include "CActionBlockDataManager.h"
#include "ColumnCanvas.h"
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

bool ActionLayer::NameSurelyHidden(const QString &name, int width, const QFont &font, const QFontMetrics &metrics)
{
    // The elided name is empty when it neither fits nor leaves room for the
    // ellipsis; a single character is always kept. One pixel of slack on
    // each side keeps the rounding of the text layout out of the answer.
    if (name.isEmpty())
        return true;
    if (name.size() <= 1 || width + 1 >= metrics.horizontalAdvance(QChar(0x2026)))
        return false;
    if (m_nameWidthsFont != font) {
        m_nameWidths.clear();
        m_nameWidthsFont = font;
    }
    auto known = m_nameWidths.constFind(name);
    if (known == m_nameWidths.constEnd()) {
        if (m_nameWidths.size() > kMaxRememberedNames)
            m_nameWidths.clear();
        known = m_nameWidths.insert(name, metrics.horizontalAdvance(name));
    }
    return known.value() > width + 1;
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
    const int borderWidth = 2 * m_pView->GetSeparatorWidth();
    const QPen border = linePen(kHighlight, borderWidth);

    // Blocks and borders cover whole columns: they are collected and drawn
    // once per column; only a name is drawn on its own, over what came before.
    ColumnCanvas columns(pixmap->width(), pixmap->height());
    forEachShownGroup(m_pDataManager, span, [&](int, const CActionBlockGroupManager *group, double gs, double ge) {
        const int left = gs < span.start ? 0 : span.x(gs);
        const int right = span.x(qMin(ge, span.end));
        const QRect rect(QPoint(left, 0), QPoint(right, bottom));
        const bool recoup = isRecoupGroup(group);
        const QColor fill = recoup ? kRecoupFill : IsHighlighted(group->GetID()) ? kHighlight : kGroupFill;
        const QString description = group->GetDescriptionText();
        const bool plainBorders = borderWidth == 2 && right >= left;
        if (!plainBorders) {
            // Not columns alone: drawn as it comes.
            columns.Flush(painter);
            painter.fillRect(rect, IsHighlighted(group->GetID()) ? kHighlight : kGroupFill);
            if (recoup)
                painter.fillRect(rect, kRecoupFill);
            painter.setPen(kNameText);
            painter.drawText(rect, Qt::AlignCenter | Qt::TextWrapAnywhere,
                             metrics.elidedText(description, Qt::ElideRight, right - left + 1));
            painter.setPen(border);
            painter.drawLine(left, 0, left, bottom);
            painter.drawLine(right, 0, right, bottom);
            return;
        }
        columns.FillColumns(left, right, fill.rgba());
        if (!NameSurelyHidden(description, right - left + 1, font, metrics)) {
            const QString name = metrics.elidedText(description, Qt::ElideRight, right - left + 1);
            if (!name.isEmpty()) {
                columns.Flush(painter);
                painter.setPen(kNameText);
                painter.drawText(rect, Qt::AlignCenter | Qt::TextWrapAnywhere, name);
            }
        }
        // A 2 px line at x covers the columns x - 1 and x, every row.
        columns.FillColumns(left - 1, left, kHighlight.rgba());
        columns.FillColumns(right - 1, right, kHighlight.rgba());
    });
    columns.Flush(painter);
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
    // Every outline and divider but those of the cursor's group is a "#404040"
    // line over whole columns (or the top row): collected, and drawn once per
    // column. The cursor's group and frame are drawn as they come, after what
    // was collected before them.
    const bool columnLines = separator == 1;
    const QRgb line = kFrameLine.rgba();
    ColumnCanvas columns(pixmap->width(), pixmap->height());
    forEachShownGroup(m_pDataManager, span, [&](int i, const CActionBlockGroupManager *group, double gs, double ge) {
        const CActionBlockGroupManager *previous = i > 0 ? m_pDataManager->GetAt(i - 1) : nullptr;
        const int left = span.x(gs);
        const int right = span.x(qMin(ge, span.end));
        const bool direct = !columnLines || group == cursorGroup || right < left;

        if (direct) {
            columns.Flush(painter);
            painter.setPen(linePen(group == cursorGroup ? kHighlight : kFrameLine, 2 * separator));
            painter.drawLine(left, 0, right, 0);
            if (!previous || previous != cursorGroup)
                painter.drawLine(left, 0, left, bottom);
            painter.drawLine(right, 0, right, bottom);
        } else {
            // 2 px lines: the top edge covers left - 1 .. right of the top
            // row, an upright edge at x the columns x - 1 and x.
            columns.FillTopRow(left - 1, right, line);
            if (!previous || previous != cursorGroup)
                columns.FillColumns(left - 1, left, line);
            columns.FillColumns(right - 1, right, line);
        }

        const auto &frames = group->GetAllBlockData();
        double fs = gs;
        for (size_t f = 0; f < frames.size(); ++f) {
            const CActionBlockData *frame = frames[f];
            if (!frame)
                continue;
            const double fe = fs + double(frame->GetAllTime()) * span.scale;
            const int x1 = span.x(fe);
            if (f + 1 < frames.size()) {
                if (direct) {
                    painter.setPen(dividerPen);
                    painter.drawLine(x1, 0, x1, bottom);
                } else {
                    columns.FillColumns(x1, x1, line);
                }
            }
            if (frame == cursorFrame) {
                columns.Flush(painter);
                painter.fillRect(QRect(QPoint(span.x(fs), 0), QPoint(x1, bottom)), kHighlight);
            }
            fs = fe;
        }
    });
    columns.Flush(painter);
}
