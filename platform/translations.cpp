#include "platform/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

bool InstallGermanQtTexts(QCoreApplication& application) {
    static QPointer<QTranslator> installed;
    if (installed)
        return true;
    // Dates, numbers and sizes in Qt's widgets follow the default locale; German like the texts.
    // The system locale, which the number conversions start from, stays as it is.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Named explicitly rather than through the system locale, so that an English or C locale
    // still gets German dialogs.
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}
