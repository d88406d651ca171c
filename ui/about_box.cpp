#include "ui/about_box.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStringList>
#include <QStyle>

#include "platform/colors.h"
#include "platform/controls.h"
#include "ui/form_fonts.h"
#include "version.h"

TAboutBox* AboutBox = nullptr;

namespace {

// The disclaimer in paragraphs; the box wraps them at its width, so no word is hyphenated by hand.
const char* const kDisclaimerParagraphs[] = {
    "Das Programm gibt die Möglichkeit, die Blutalkoholkonzentration abzuschätzen. Damit wird nicht "
    "die Fähigkeit, nach Alkoholgenuss ein Fahrzeug zu führen, erkannt. Schon kleinere Mengen Alkohol "
    "können die Reaktionsfähigkeit beeinflussen; wer trinkt und fährt, gefährdet sich und andere und "
    "trägt volle Verantwortung für sein Handeln selbst.",
    "Der Autor und die Distributoren dieses Programms lehnen jegliche Haftungsansprüche ab, der "
    "Anwender erkennt dieses mit der Nutzung des Programms automatisch an.",
    "",
    "Zecholin bietet zwei Betriebsmodi, einen allgemeinen und einen genaueren mit Berücksichtigung der "
    "Physiognomie. Immer wird ein Mittelwert und ein Streuungsbereich bestimmt. Mit Hilfe von "
    "speziellen Initialisierungsdateien, mit auf den Anwender abgestimmten Parametern, kann eine "
    "bisher selten gekannte Analysegenauigkeit erzielt werden.",
    "Mehr Information findet sich in der Hilfestellung.",
};

// The disclaimer below the OK button: read-only, teal on the scroll-bar grey, always scrollable.
QPlainTextEdit* MakeDisclaimer(QWidget* parent) {
    auto* disclaimer = new QPlainTextEdit(parent);
    disclaimer->setObjectName(QStringLiteral("Disclaimer"));
    disclaimer->setGeometry(12, 214, 405, 85);
    disclaimer->setFont(ArialFont(11));
    disclaimer->setReadOnly(true);
    disclaimer->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    disclaimer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    disclaimer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QStringList lines;
    for (const char* paragraph : kDisclaimerParagraphs)
        lines << QString::fromUtf8(paragraph);
    disclaimer->setPlainText(lines.join(QLatin1Char('\n')));
    QPalette pal = disclaimer->palette();
    pal.setColor(QPalette::Base, clScrollBar);
    pal.setColor(QPalette::Text, clTeal);
    disclaimer->setPalette(pal);
    return disclaimer;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Über ZECHOLIN"));
    setFont(ArialFont(16));
    SetFontColor(this, clBlack);
    // Client area of a dialog frame of 4 pixels and a caption bar of 23 pixels; the first
    // showing corrects it to the real frame of the window system.
    setFixedSize(kOuterWidth - 8, kOuterHeight - 31);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(12, 11, 404, 150);

    Image1 = new QLabel(this);
    Image1->setAccessibleName(QStringLiteral("Bild: zwei Gläser"));
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(110, 30, 57, 57);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setPixmap(QPixmap(QStringLiteral(":/images/about_glasses.xpm")));

    ProgNmae = new QLabel(QStringLiteral("ZECHOLIN"), this);
    ProgNmae->setObjectName(QStringLiteral("ProgNmae"));
    ProgNmae->setGeometry(212, 30, 119, 27);
    ProgNmae->setFont(ArialFont(24));

    InfoCreate = new QLabel(QStringLiteral("Version " ZECHOLIN_VERSION " für Linux und Qt 6"), this);
    InfoCreate->setObjectName(QStringLiteral("InfoCreate"));
    InfoCreate->setGeometry(192, 71, 206, 16);
    InfoCreate->setFont(ArialFont(13));

    Label1 = new QLabel(QStringLiteral("freie Neufassung"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(264, 88, 87, 14);
    Label1->setFont(ArialFont(11));

    creditPanel = new QLabel(QStringLiteral("Ein Programm des Zecholin-Projekts"), this);
    creditPanel->setObjectName(QStringLiteral("creditPanel"));
    creditPanel->setGeometry(53, 111, 329, 33);
    creditPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    creditPanel->setAlignment(Qt::AlignCenter);
    creditPanel->setFont(ArialNarrowFont(16));
    creditPanel->setFocusPolicy(Qt::TabFocus);

    BitBtn1 = new QPushButton(QStringLiteral("&OK"), this); // its icon when first shown
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(180, 177, 71, 25);
    BitBtn1->setFont(ArialNarrowFont(16));
    BitBtn1->setDefault(true);
    BitBtn1->setAutoDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    Disclaimer = MakeDisclaimer(this);
    Disclaimer->setAccessibleName(QStringLiteral("Haftungshinweis"));

    setTabOrder(creditPanel, BitBtn1);
    setTabOrder(BitBtn1, Disclaimer);

    move(kDesignLeft, kDesignTop);
}

void TAboutBox::showEvent(QShowEvent* event) {
    // Looked up in the icon theme only when the box is first shown: the box is built at start-up,
    // hidden, and the theme lookup would delay the main window.
    if (BitBtn1->icon().isNull())
        BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    QDialog::showEvent(event);
    PlaceOnScreen();
}

// The designed size counts the window frame; Qt sizes the client area, so the frame the window
// system drew is taken off once it is known (offscreen there is none and the guess stays).
void TAboutBox::PlaceOnScreen() {
    const int frameWidth = frameGeometry().width() - width();
    const int frameHeight = frameGeometry().height() - height();
    if (frameWidth > 0 && frameHeight > 0)
        setFixedSize(kOuterWidth - frameWidth, kOuterHeight - frameHeight);
    move(kDesignLeft, kDesignTop);
}
