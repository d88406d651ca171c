/*
 * Builds a modal window of fixed size from one table of limit times: a sentence, the grid, a note
 * and two buttons. The grid and the text for the clipboard are both composed in the constructor
 * from the same table, start minute and law. The grid is measured after it is filled, and its
 * width then sets where the texts above and below it wrap. Nothing is calculated later; copying
 * hands over the stored text.
 */
#include "ui/limits_dialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/application.h"
#include "report/limit_texts.h"
#include "ui/form_fonts.h"

namespace {

// The length is passed along, so the conversion does not stop at a zero byte within the text.
QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr int kTextPixels = 12; // the window's result row
constexpr int kSmallPrintPixels = 10;

// The levels with their crossing times as a read-only table, sized to show all of it without
// scrolling: its contents, the two-line headings and the frame.
QTableWidget* LimitTable(QWidget* owner, const LimitTimeTable& table, int startMinuteOfDay, Law law) {
    // The headings also set the number of columns, so LimitRowTexts has to yield its texts in the
    // same order and number. The line break passed here makes them two lines high.
    const auto headings = LimitColumnHeadings("\n", law);
    auto* widget = new QTableWidget(static_cast<int>(table.size()), static_cast<int>(headings.size()), owner);
    widget->setObjectName(QStringLiteral("limitsTable"));
    QStringList headingTexts;
    for (const std::string& heading : headings) {
        headingTexts << FromUtf8(heading);
    }
    widget->setHorizontalHeaderLabels(headingTexts);
    widget->verticalHeader()->hide();
    widget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    widget->setSelectionMode(QAbstractItemView::NoSelection);
    widget->setFocusPolicy(Qt::NoFocus);
    widget->setWordWrap(false);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto row = LimitRowTexts(table[i], i, startMinuteOfDay, law);
        for (std::size_t c = 0; c < row.size(); ++c) {
            auto* item = new QTableWidgetItem(FromUtf8(row[c]));
            // Times line up in the middle of their column; level and meaning read from the left.
            item->setTextAlignment(c < 2 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            // The table widget takes ownership of the item.
            widget->setItem(static_cast<int>(i), static_cast<int>(c), item);
        }
    }
    // Has to follow the filling of the cells, since the sizes are measured from their contents.
    widget->resizeColumnsToContents();
    widget->resizeRowsToContents();
    widget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    widget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The frame is drawn on both sides, hence twice its width.
    const int frame = 2 * widget->frameWidth();
    const int width = frame + widget->horizontalHeader()->length();
    // The heading's height comes from its size hint, as the widget has not been laid out yet. The
    // hidden vertical header still sums the row heights: five rows of 20 pixels, a heading of 30
    // and a frame of 2 give 132.
    const int height =
        frame + widget->horizontalHeader()->sizeHint().height() + widget->verticalHeader()->length();
    widget->setFixedSize(width, height);
    return widget;
}

} // namespace

// The table is read only during construction and no reference to it is kept: LimitsClick passes a
// temporary that is gone before the dialog runs.
LimitsDialog::LimitsDialog(const LimitTimeTable& table, int startMinuteOfDay, QWidget* parent, Law law)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Grenzwerte und Zeiten"));
    setModal(true);
    // Set before the table is built, because its columns are measured in the font it inherits from
    // the dialog.
    setFont(ArialFont(kTextPixels));

    sentence = new QLabel(FromUtf8(LimitSentence(table, startMinuteOfDay)), this);
    sentence->setObjectName(QStringLiteral("sentence"));
    sentence->setFont(ArialFont(kTextPixels, true));
    sentence->setWordWrap(true);

    limitsTable = LimitTable(this, table, startMinuteOfDay, law);
    limitsTable->setAccessibleName(QStringLiteral("Grenzwerte und Zeiten: Uhrzeiten je Grenzwert und Kurve"));
    const int width = limitsTable->width();
    // The texts above and below wrap at the table's width.
    sentence->setFixedWidth(width);

    smallPrint = new QLabel(
        QStringLiteral(
            "Alle Zeiten sind Schätzungen eines Rechenmodells (Widmark-Formel) für die eingegebenen "
            "Werte, keine Messung und keine Gewähr für die Fahrtüchtigkeit. Der tatsächliche "
            "Verlauf kann davon abweichen; schon geringe Mengen Alkohol beeinträchtigen die "
            "Reaktionsfähigkeit. „über ab“ ist auf die Minute abgerundet, „unter ab“ aufgerundet. Die "
            "Grenzwerte gelten in Promille nach Gewicht (g/kg); verglichen wird mit den Kurven auf dieser "
            "Grundlage, auch wenn die Grafik g/l zeigt."),
        this);
    smallPrint->setObjectName(QStringLiteral("smallPrint"));
    smallPrint->setFont(ArialFont(kSmallPrintPixels));
    smallPrint->setWordWrap(true);
    smallPrint->setFixedWidth(width);

    copyButton = new QPushButton(QStringLiteral("&Kopieren"), this);
    copyButton->setToolTip(QStringLiteral("Die Tabelle als Text in die Zwischenablage kopieren"));
    closeButton = new QPushButton(QStringLiteral("&Schließen"), this);
    closeButton->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copyButton);
    buttons->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sentence);
    layout->addWidget(limitsTable);
    layout->addWidget(smallPrint);
    layout->addLayout(buttons);
    // The window takes the size its contents ask for and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Composed once here, so that CopyClick and TableText give the same text without needing the
    // table again.
    tableText_ = FromUtf8(LimitTableTabText(table, startMinuteOfDay, law));

    connect(copyButton, &QPushButton::clicked, this, Guard([this] { CopyClick(); }));
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
}

void LimitsDialog::CopyClick() {
    // Without a clipboard the click does nothing.
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->setText(tableText_);
    }
}
