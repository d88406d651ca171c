// Writes the program icon in the sizes of the hicolor icon theme, from the 48-pixel picture:
//   zecholin_make_icons <picture.png> <folder> <size>...
// gives <folder>/<size>x<size>/apps/zecholin.png for each size. Smaller sizes are scaled down
// smoothly; larger ones are first enlarged by whole pixels, so the drawing's pixels stay sharp
// blocks, and then brought to the size smoothly.
//   zecholin_make_icons --ico <picture.png> <file.ico> <size>...
// gives one Windows icon file holding those sizes (PNG images, as Windows Vista and later read
// them); packaging/windows/zecholin.ico was made so with the sizes 16 24 32 48 64 256.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QList>
#include <QString>

#include <cstdio>

namespace {

// The picture at `size` pixels: whole-pixel enlargement first, then smooth scaling.
QImage Scaled(const QImage& source, int size) {
    QImage icon = source;
    const int whole = size / source.width();
    if (whole > 1)
        icon = icon.scaled(source.size() * whole, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (icon.width() != size)
        icon = icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return icon;
}

void AppendLittleEndian(QByteArray& bytes, quint32 value, int count) {
    for (int i = 0; i < count; ++i)
        bytes.append(char((value >> (8 * i)) & 0xff));
}

// An .ico file: the 6-byte header, one 16-byte entry per image, then the PNG images.
int WriteIco(const QImage& source, const char* file, char** sizes, int count) {
    QList<QByteArray> images;
    QByteArray head;
    AppendLittleEndian(head, 0, 2);
    AppendLittleEndian(head, 1, 2);
    AppendLittleEndian(head, quint32(count), 2);
    quint32 offset = 6 + 16 * quint32(count);
    for (int i = 0; i < count; ++i) {
        const int size = QString::fromLatin1(sizes[i]).toInt();
        if (size <= 0 || size > 256)
            return 2;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        Scaled(source, size).save(&buffer, "PNG");
        head.append(char(size % 256)).append(char(size % 256)).append(char(0)).append(char(0));
        AppendLittleEndian(head, 1, 2);  // colour planes
        AppendLittleEndian(head, 32, 2); // bits per pixel
        AppendLittleEndian(head, quint32(png.size()), 4);
        AppendLittleEndian(head, offset, 4);
        offset += quint32(png.size());
        images.append(png);
    }
    QFile out(QString::fromLocal8Bit(file));
    if (!out.open(QIODevice::WriteOnly) || out.write(head) != head.size())
        return 1;
    for (const QByteArray& png : images)
        if (out.write(png) != png.size())
            return 1;
    return out.flush() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 5 && QString::fromLatin1(argv[1]) == QStringLiteral("--ico")) {
        const QImage picture(QString::fromLocal8Bit(argv[2]));
        if (picture.isNull())
            return 1;
        return WriteIco(picture.convertToFormat(QImage::Format_ARGB32), argv[3], argv + 4, argc - 4);
    }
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
        const QImage icon = Scaled(source, size);
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
        if (!QDir().mkpath(folder) || !icon.save(folder + QStringLiteral("/zecholin.png"), "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
