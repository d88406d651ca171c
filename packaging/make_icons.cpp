// Writes the program icon in the sizes of the hicolor icon theme, from the 48-pixel picture:
//   zecholin_make_icons <picture.png> <folder> <size>...
// gives <folder>/<size>x<size>/apps/zecholin.png for each size. Smaller sizes are scaled down
// smoothly; larger ones are first enlarged by whole pixels, so the drawing's pixels stay sharp
// blocks, and then brought to the size smoothly.

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s picture.png folder size...\n", argv[0]);
        return 2;
    }
    const QImage picture(QString::fromLocal8Bit(argv[1]));
    if (picture.isNull()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    for (int i = 3; i < argc; ++i) {
        const int size = QString::fromLatin1(argv[i]).toInt();
        if (size <= 0) {
            std::fprintf(stderr, "%s: bad size %s\n", argv[0], argv[i]);
            return 2;
        }
        QImage icon = source;
        const int whole = size / source.width();
        if (whole > 1)
            icon = icon.scaled(source.size() * whole, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (icon.width() != size)
            icon = icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
        if (!QDir().mkpath(folder) || !icon.save(folder + QStringLiteral("/zecholin.png"), "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
