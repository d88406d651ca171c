#include "platform/shipped_fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace {

// A name the design uses, and the shipped face that stands in for it where the system lacks it.
struct Stand {
    const char* designed;
    const char* shipped;
};
constexpr Stand kStands[] = {{"Arial", "Liberation Sans"}, {"Arial Narrow", "Liberation Sans Narrow"}};

} // namespace

int UseShippedFontsFrom(const QString& folder) {
    const QDir dir(folder);
    int loaded = 0;
    for (const QString& name : dir.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name))
        if (QFontDatabase::addApplicationFont(dir.filePath(name)) >= 0)
            ++loaded;
    if (loaded == 0)
        return 0;
    const QStringList families = QFontDatabase::families();
    for (const Stand& stand : kStands) {
        const QString designed = QString::fromLatin1(stand.designed);
        const QString shipped = QString::fromLatin1(stand.shipped);
        if (!families.contains(designed, Qt::CaseInsensitive) && families.contains(shipped))
            QFont::insertSubstitution(designed, shipped);
    }
    // The window's own face (menus, dialogs, the status bar, the file dialog) is the system's,
    // which without Arial may be a serif stand-in that drops letters: there it is the shipped
    // twin of Arial too, in the system's size.
    const QString arial = QString::fromLatin1(kStands[0].designed);
    const QString twin = QString::fromLatin1(kStands[0].shipped);
    if (!families.contains(arial, Qt::CaseInsensitive) && families.contains(twin)) {
        QFont font = QGuiApplication::font();
        font.setFamilies({twin});
        QGuiApplication::setFont(font);
    }
    return loaded;
}

int UseShippedFonts() {
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/fonts");
    if (!QDir(folder).exists())
        return 0;
    return UseShippedFontsFrom(folder);
}
