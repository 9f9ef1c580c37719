// The yardstick of the start-up benchmark: a plain Qt widgets window with a
// GL child beside an ordinary widget, shown at once.
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QOpenGLWidget>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Mirvo"), &window));
    layout->addWidget(new QOpenGLWidget(&window), 1);
    window.resize(800, 600);
    window.show();
    return app.exec();
}
