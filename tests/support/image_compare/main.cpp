// Compares two pictures by their pixels, not by their files' bytes (two encoders may pack the same
// picture differently): image_compare A.png B.png. Exit status 0 when they have the same size and
// every pixel the same colour, 1 when not (it says where they first differ), 2 when one cannot be read.
#include <QImage>
#include <QString>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: image_compare A.png B.png\n", stderr);
        return 2;
    }
    const QImage a = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
    const QImage b = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_ARGB32);
    if (a.isNull() || b.isNull()) {
        std::fprintf(stderr, "image_compare: can not read %s\n", a.isNull() ? argv[1] : argv[2]);
        return 2;
    }
    if (a.size() != b.size()) {
        std::printf("%s is %dx%d, %s is %dx%d\n", argv[1], a.width(), a.height(), argv[2], b.width(),
                    b.height());
        return 1;
    }
    long differing = 0;
    int firstX = -1;
    int firstY = -1;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                if (differing++ == 0) {
                    firstX = x;
                    firstY = y;
                }
            }
        }
    }
    if (differing > 0) {
        std::printf("%ld pixels differ, the first at %d,%d\n", differing, firstX, firstY);
        return 1;
    }
    return 0;
}
