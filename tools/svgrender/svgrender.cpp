// Renders SVG drawings to PNG files of the size the drawing declares:
//   svgrender input.svg output.png [input.svg output.png ...]
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // Needs at least one input/output pair and an even argument count: four arguments (argc 5)
    // pass, three (argc 4) are rejected.
    if (argc < 3 || (argc - 1) % 2 != 0) {
        std::fprintf(stderr, "usage: svgrender input.svg output.png [...]\n");
        return 2;
    }
    // Pairs are handled in order, and the first failure stops the run, leaving the PNGs already
    // written in place.
    for (int i = 1; i + 1 < argc; i += 2) {
        QSvgRenderer renderer(QString::fromLocal8Bit(argv[i]));
        if (!renderer.isValid()) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it is cleared to transparent before drawing.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        // Ends painting before save, so the painter no longer holds the image.
        painter.end();
        if (!image.save(QString::fromLocal8Bit(argv[i + 1]), "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", argv[i + 1]);
            return 1;
        }
    }
    return 0;
}
