// The column canvas stands in for the timeline's upright and top-edge lines:
// what it draws must be, pixel for pixel, what the painter draws for those
// lines (1 px and 2 px, square caps), alone and overlapping, in any order.
#include "ColumnCanvas.h"

#include <QPainter>
#include <QPixmap>
#include <QtTest>

namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 30;

// One line as the timeline draws it: upright from (x, 0) to (x, bottom), or
// along the top row from (x, 0) to (x2, 0).
struct Line
{
    int x;
    int x2; // -1000: upright
    int width;
    QRgb colour;
};

QImage Render(const QList<Line> &lines, bool canvas)
{
    QPixmap pixmap(kWidth, kHeight);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    ColumnCanvas columns(kWidth, kHeight);
    for (const Line &line : lines) {
        const bool upright = line.x2 == -1000;
        if (!canvas) {
            painter.setPen(
                QPen(QBrush(QColor::fromRgba(line.colour)), line.width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            painter.drawLine(line.x, 0, upright ? line.x : line.x2, upright ? kHeight - 1 : 0);
        } else if (upright) {
            columns.FillColumns(line.x - (line.width - 1), line.x, line.colour);
        } else {
            columns.FillTopRow(line.x - 1, line.x2, line.colour);
        }
    }
    columns.Flush(painter);
    painter.end();
    return pixmap.toImage();
}

const QRgb kGrey = qRgb(0x40, 0x40, 0x40);
const QRgb kBlue = qRgb(0x40, 0x61, 0x89);

} // namespace

Q_DECLARE_METATYPE(QList<Line>)

class TestColumnCanvas : public QObject
{
    Q_OBJECT
private slots:
    void drawsWhatTheLinesDraw_data()
    {
        QTest::addColumn<QList<Line>>("lines");
        QTest::newRow("1 px upright") << QList<Line>{{5, -1000, 1, kGrey}};
        QTest::newRow("2 px upright") << QList<Line>{{5, -1000, 2, kGrey}};
        QTest::newRow("2 px upright at the left edge") << QList<Line>{{0, -1000, 2, kGrey}};
        QTest::newRow("2 px upright past the right edge") << QList<Line>{{kWidth, -1000, 2, kGrey}};
        QTest::newRow("top edge") << QList<Line>{{5, 9, 2, kGrey}};
        QTest::newRow("top edge of no length") << QList<Line>{{5, 5, 2, kGrey}};
        QTest::newRow("top edge from left of the view") << QList<Line>{{-3, 7, 2, kGrey}};
        QTest::newRow("many lines in one column")
            << QList<Line>{{7, -1000, 1, kGrey}, {7, -1000, 2, kGrey}, {7, 7, 2, kGrey}, {7, -1000, 1, kGrey}};
        QTest::newRow("the last colour wins")
            << QList<Line>{{6, -1000, 2, kGrey}, {7, -1000, 2, kBlue}, {8, -1000, 1, kGrey}};
        QTest::newRow("a top edge after an upright")
            << QList<Line>{{6, -1000, 2, kBlue}, {4, 9, 2, kGrey}, {12, -1000, 2, kBlue}};
        QTest::newRow("an upright after a top edge") << QList<Line>{{4, 9, 2, kBlue}, {6, -1000, 2, kGrey}};
    }
    void drawsWhatTheLinesDraw()
    {
        QFETCH(QList<Line>, lines);
        QCOMPARE(Render(lines, true), Render(lines, false));
    }
};

QTEST_MAIN(TestColumnCanvas)
#include "tst_columncanvas.moc"
