// Draws an SVG icon as a square PNG of the sizes asked, for the desktop's icon themes, which want
// bitmaps beside the scalable icon. Run at build time: icon_png IN.svg SIZE OUT.png
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: icon_png IN.svg SIZE OUT.png\n", stderr);
        return 2;
    }
    QGuiApplication application(argc, argv);
    const QString input = QString::fromLocal8Bit(argv[1]);
    const int size = std::atoi(argv[2]);
    const QString output = QString::fromLocal8Bit(argv[3]);
    QSvgRenderer renderer(input);
    if (!renderer.isValid() || size < 1 || size > 1024) {
        std::fprintf(stderr, "icon_png: can not draw %s at %s pixels\n", argv[1], argv[2]);
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    if (!image.save(output, "PNG")) {
        std::fprintf(stderr, "icon_png: can not write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
