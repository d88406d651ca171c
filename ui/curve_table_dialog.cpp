/*
 * Shows finished curve rows in a read-only table and copies them as text. The caller supplies both
 * forms: the cells come from the rows, while the copy button hands out the stored text and does
 * not read the table. Both must therefore be made from the same results.
 */
#include "ui/curve_table_dialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/application.h"

CurveTableDialog::CurveTableDialog(const QStringList& headings, const std::vector<QStringList>& rows,
                                   const QString& basis, const QString& text, QWidget* parent)
    : QDialog(parent), tableText_(text) {
    setWindowTitle(QStringLiteral("Kurvenwerte als Tabelle"));
    setModal(true);
    basisLabel = new QLabel(basis, this);
    basisLabel->setWordWrap(true);

    valuesTable = new QTableWidget(static_cast<int>(rows.size()), static_cast<int>(headings.size()), this);
    valuesTable->setAccessibleName(QStringLiteral("Kurvenwerte: Uhrzeit, Zeitpunkt und die drei Kurven"));
    // Gives a screen reader the unit basis together with the table, not just in the label above
    // it.
    valuesTable->setAccessibleDescription(basis);
    valuesTable->setHorizontalHeaderLabels(headings);
    valuesTable->verticalHeader()->setVisible(false);
    valuesTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    valuesTable->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // Bounded by the row and by the headings: a short row leaves its last cells empty, and texts
    // beyond the last heading are dropped.
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < rows[static_cast<std::size_t>(r)].size() && c < headings.size(); ++c) {
            auto* item = new QTableWidgetItem(rows[static_cast<std::size_t>(r)][c]);
            // The first two columns hold the clock time and the point; the curve values from the
            // third on line up at the right.
            if (c >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item.
            valuesTable->setItem(r, c, item);
        }
    // Needs the filled cells, since the widths come from their texts.
    valuesTable->resizeColumnsToContents();
    valuesTable->horizontalHeader()->setStretchLastSection(true);

    copyButton = new QPushButton(QStringLiteral("&Kopieren"), this);
    copyButton->setToolTip(QStringLiteral("Die Tabelle als Text in die Zwischenablage kopieren"));
    closeButton = new QPushButton(QStringLiteral("&Schließen"), this);
    closeButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copyButton);
    buttons->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(basisLabel);
    layout->addWidget(valuesTable, 1);
    layout->addLayout(buttons);
    resize(640, 480);

    // Copies the whole table whatever cells are selected.
    connect(copyButton, &QPushButton::clicked, this, Guard([this] {
                if (QClipboard* clipboard = QGuiApplication::clipboard())
                    clipboard->setText(tableText_);
            }));
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
}
