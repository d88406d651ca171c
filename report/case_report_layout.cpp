// The case report's blocks placed on numbered A4 pages.

#include <algorithm>

#include "report/case_report.h"
#include "report/report_lines.h"

namespace {

// Geometry in 0.01 mm from the page's corner; 20 mm are kept free on every side.
constexpr int kHeadY = 2000;      // the head line of every page, 9 pt
constexpr int kHeadStep = 380;    // 9 pt lines
constexpr int kBodyStep = 450;    // 10 pt lines
constexpr int kTableStep = 370;   // 8 pt table lines
constexpr int kHeadingStep = 700; // a part's heading, 12 pt, with room below it
constexpr int kHeadingGap = 350;  // above a part's heading
constexpr int kLastLineY = 26200; // the lowest top of a 10 pt line: its foot stays above 270 mm
constexpr int kFooterY = 27000;   // "Seite i von N", 8 pt: ends above 274 mm
constexpr int kColumnGap = 250;
constexpr int kBodyPoints = 10;
constexpr int kTablePoints = 8;

QString Given(const QString& text) {
    const QString shown = text.trimmed();
    const bool empty =
        shown.isEmpty() || shown.count(QLatin1Char('.')) + shown.count(QLatin1Char(' ')) == shown.size();
    return empty ? QStringLiteral("nicht angegeben") : shown;
}

// "Aktenzeichen: 12 Js 345/26 – Person: N. N. – Datum der Tat: 12.03.2026".
QString HeadText(const CaseReportInput& in) {
    QString text;
    if (!in.fileNumber.trimmed().isEmpty())
        text = QStringLiteral("Aktenzeichen: ") + in.fileNumber.trimmed() + QStringLiteral(" – ");
    return text + QStringLiteral("Person: ") + Given(in.inputs.name) + QStringLiteral(" – Datum der Tat: ") +
           Given(in.inputs.date);
}

struct TableColumns {
    std::vector<int> x;
    std::vector<int> width;
};

// Every column as wide as its widest text; the wrapping column takes what is left.
TableColumns MeasureColumns(const CaseTable& table, const TextWidthMm100& widthOf) {
    const std::size_t count = static_cast<std::size_t>(table.headings.size());
    TableColumns columns{std::vector<int>(count), std::vector<int>(count)};
    for (std::size_t c = 0; c < count; ++c) {
        for (const QString& part : table.headings[static_cast<qsizetype>(c)].split(QLatin1Char('\n')))
            columns.width[c] = std::max(columns.width[c], widthOf(part, kTablePoints));
        for (const QStringList& row : table.rows)
            if (static_cast<qsizetype>(c) < row.size())
                columns.width[c] =
                    std::max(columns.width[c], widthOf(row[static_cast<qsizetype>(c)], kTablePoints));
    }
    if (table.wrapColumn >= 0 && static_cast<std::size_t>(table.wrapColumn) < count) {
        int others = 0;
        for (std::size_t c = 0; c < count; ++c)
            others += (static_cast<int>(c) == table.wrapColumn ? 0 : columns.width[c]) + kColumnGap;
        // As wide as its widest text where there is room, else what the other columns leave, but
        // never narrower than its longest word: a word is never broken over two lines, unless it
        // is wider than the room there is (then it is cut at the margin, as every text is).
        const int room = std::max(kCaseWidth - others + kColumnGap, 1000);
        int widestWord = 1000;
        for (const QStringList& row : table.rows)
            if (table.wrapColumn < row.size())
                for (const QString& word : row[table.wrapColumn].split(QLatin1Char(' ')))
                    widestWord = std::max(widestWord, widthOf(word, kTablePoints));
        int& wrap = columns.width[static_cast<std::size_t>(table.wrapColumn)];
        wrap = std::min(std::max(widestWord, std::min(wrap, room)), room);
    }
    int x = kCaseLeft;
    for (std::size_t c = 0; c < count; ++c) {
        columns.x[c] = x;
        x += columns.width[c] + kColumnGap;
    }
    return columns;
}

// The lines of one row's cells: the wrapping column cut at words, the others at "\n".
std::vector<QStringList> RowCells(const CaseTable& table, const QStringList& row, const TableColumns& columns,
                                  const TextWidthMm100& widthOf) {
    std::vector<QStringList> cells;
    for (qsizetype c = 0; c < row.size() && c < table.headings.size(); ++c)
        cells.push_back(
            c == table.wrapColumn
                ? WrapToWidth(row[c], kTablePoints, columns.width[static_cast<std::size_t>(c)], widthOf)
                : row[c].split(QLatin1Char('\n')));
    return cells;
}

int CellLines(const std::vector<QStringList>& cells) {
    int lines = 1;
    for (const QStringList& cell : cells)
        lines = std::max(lines, static_cast<int>(cell.size()));
    return lines;
}

class Placer {
  public:
    Placer(const CaseReportInput& input, const TextWidthMm100& widthOf) : widthOf_(widthOf) {
        head_ = WrapToWidth(HeadText(input), 9, kCaseWidth, widthOf);
        top_ = kHeadY + static_cast<int>(head_.size()) * kHeadStep + 400;
        y_ = top_;
        Add(kCaseLeft, y_, 16, true, QString::fromUtf8(kCaseReportHeading));
        y_ += 1000;
    }

    void Place(const std::vector<CaseBlock>& blocks);
    CaseReportLayout Finish(const CaseReportInput& input);

  private:
    void Add(int x, int y, int size, bool bold, const QString& text) {
        layout_.lines.push_back({page_, x, y, size, bold, text});
    }
    void NewPage() {
        ++page_;
        y_ = top_;
    }
    // Starts a new page unless `height` fits below the current line.
    void Room(int height) {
        if (y_ + height > kLastLineY + kBodyStep && y_ > top_)
            NewPage();
    }
    int FirstNeed(const CaseBlock& block) const;
    int ChartNeed(const std::vector<CaseBlock>& blocks, std::size_t chart) const;
    int RestHeight(const std::vector<CaseBlock>& blocks, std::size_t from) const;
    void PlaceParagraph(const QString& text);
    void PlaceTable(const CaseTable& table);
    int PlaceRow(const std::vector<QStringList>& cells, const TableColumns& columns);

    const TextWidthMm100& widthOf_;
    QStringList head_;
    CaseReportLayout layout_;
    int page_ = 0;
    int top_ = 0;
    int y_ = 0;
};

// The chart with the paragraph after it, which explains its lines: they stand on one page.
int Placer::ChartNeed(const std::vector<CaseBlock>& blocks, std::size_t chart) const {
    const std::size_t next = chart + 1;
    const bool legend = next < blocks.size() && blocks[next].kind == CaseBlock::Kind::Paragraph;
    return kCaseChartHeight + 300 +
           (legend
                ? static_cast<int>(WrapToWidth(blocks[next].text, kBodyPoints, kCaseWidth, widthOf_).size()) *
                      kBodyStep
                : 0);
}

// How much of a block must stand below its part's heading on the same page.
int Placer::FirstNeed(const CaseBlock& block) const {
    switch (block.kind) {
    case CaseBlock::Kind::Chart:
        return kCaseChartHeight;
    case CaseBlock::Kind::Table:
        return 3 * kTableStep;
    case CaseBlock::Kind::Paragraph:
        return 2 * kBodyStep;
    default:
        return 0;
    }
}

void Placer::PlaceParagraph(const QString& text) {
    for (const QString& line : WrapToWidth(text, kBodyPoints, kCaseWidth, widthOf_)) {
        Room(kBodyStep);
        Add(kCaseLeft, y_, kBodyPoints, false, line);
        y_ += kBodyStep;
    }
}

int Placer::PlaceRow(const std::vector<QStringList>& cells, const TableColumns& columns) {
    for (std::size_t c = 0; c < cells.size(); ++c)
        for (qsizetype i = 0; i < cells[c].size(); ++i)
            if (!cells[c][i].isEmpty())
                Add(columns.x[c], y_ + static_cast<int>(i) * kTableStep, kTablePoints, false, cells[c][i]);
    return CellLines(cells) * kTableStep;
}

// The heading row first, and again at the top of every page the rows run onto.
void Placer::PlaceTable(const CaseTable& table) {
    const TableColumns columns = MeasureColumns(table, widthOf_);
    std::vector<QStringList> headings;
    for (const QString& heading : table.headings)
        headings.push_back(heading.split(QLatin1Char('\n')));
    const int headingHeight = CellLines(headings) * kTableStep + 100;
    bool headingShown = false;
    for (const QStringList& row : table.rows) {
        const std::vector<QStringList> cells = RowCells(table, row, columns, widthOf_);
        const int height = CellLines(cells) * kTableStep;
        if (y_ + headingHeight * (headingShown ? 0 : 1) + height > kLastLineY + kBodyStep) {
            NewPage();
            headingShown = false;
        }
        if (!headingShown) {
            PlaceRow(headings, columns);
            y_ += headingHeight;
            headingShown = true;
        }
        y_ += PlaceRow(cells, columns);
    }
    y_ += kTableStep;
}

// The height of the blocks from `from` to the end, where they are paragraphs and gaps.
int Placer::RestHeight(const std::vector<CaseBlock>& blocks, std::size_t from) const {
    int height = 0;
    for (std::size_t i = from; i < blocks.size(); ++i) {
        if (blocks[i].kind == CaseBlock::Kind::Gap)
            height += kBodyStep / 2;
        else if (blocks[i].kind == CaseBlock::Kind::Paragraph)
            height +=
                static_cast<int>(WrapToWidth(blocks[i].text, kBodyPoints, kCaseWidth, widthOf_).size()) *
                kBodyStep;
    }
    return height;
}

void Placer::Place(const std::vector<CaseBlock>& blocks) {
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const CaseBlock& block = blocks[i];
        if (block.keepToEnd)
            Room(RestHeight(blocks, i));
        switch (block.kind) {
        case CaseBlock::Kind::Heading:
            y_ += kHeadingGap;
            // A heading never stands alone at the foot of a page.
            Room(kHeadingStep + (i + 1 >= blocks.size()                         ? 0
                                 : blocks[i + 1].kind == CaseBlock::Kind::Chart ? ChartNeed(blocks, i + 1)
                                                                                : FirstNeed(blocks[i + 1])));
            Add(kCaseLeft, y_, 12, true, block.text);
            y_ += kHeadingStep;
            break;
        case CaseBlock::Kind::Paragraph:
            PlaceParagraph(block.text);
            break;
        case CaseBlock::Kind::Gap:
            y_ += kBodyStep / 2;
            break;
        case CaseBlock::Kind::Table:
            PlaceTable(block.table);
            break;
        case CaseBlock::Kind::Chart:
            Room(ChartNeed(blocks, i));
            layout_.chartPage = page_;
            layout_.chartTop = y_;
            y_ += kCaseChartHeight + 300;
            break;
        }
    }
}

// The head line on every page and "Seite i von N" with the program at every foot.
CaseReportLayout Placer::Finish(const CaseReportInput& input) {
    layout_.pages = page_ + 1;
    for (int page = 0; page < layout_.pages; ++page) {
        for (qsizetype i = 0; i < head_.size(); ++i)
            layout_.lines.push_back(
                {page, kCaseLeft, kHeadY + static_cast<int>(i) * kHeadStep, 9, false, head_[i]});
        layout_.lines.push_back({page, kCaseLeft, kFooterY, 8, false,
                                 PageNumberText(page, layout_.pages) + QStringLiteral(" – ") +
                                     PageFooterText(input.today, QStringLiteral("Gutachten"))});
    }
    std::stable_sort(layout_.lines.begin(), layout_.lines.end(),
                     [](const CaseReportLine& a, const CaseReportLine& b) { return a.page < b.page; });
    return layout_;
}

} // namespace

CaseReportLayout LayOutCaseReport(const CaseReportInput& input, const std::vector<CaseBlock>& blocks,
                                  const TextWidthMm100& widthOf) {
    Placer placer(input, widthOf);
    placer.Place(blocks);
    return placer.Finish(input);
}
