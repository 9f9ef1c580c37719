// Renders one SVG file to a PNG of the SVG's own size (or a given scale).
// Usage: mirvo_svgrender <in.svg> <out.png> [scale]
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        err << "usage: mirvo_svgrender <in.svg> <out.png> [scale]\n";
        return 2;
    }
    QSvgRenderer renderer(args.at(1));
    if (!renderer.isValid()) {
        err << "not a valid SVG: " << args.at(1) << '\n';
        return 1;
    }
    const double scale = args.size() > 3 ? args.at(3).toDouble() : 1.0;
    const QSize size = renderer.defaultSize() * (scale > 0 ? scale : 1.0);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    if (!image.save(args.at(2), "PNG")) {
        err << "cannot write " << args.at(2) << '\n';
        return 1;
    }
    return 0;
}
