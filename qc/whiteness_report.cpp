// The whiteness window's report: each PRINT adds the name and the selected result between
// dashed rules, down the page and onto new pages, until END prints the document. Everything
// stands inside the paper's printable area: a rule spans the width between the margins, and
// a name or result too long for one line goes on to the next.
#include <QApplication>

#include "qc/qc_text.h"
#include "qc/whiteness_window.h"
#include "ui/palette.h"

namespace tinctor::qc {

namespace {
constexpr int WhitenessMeasure2Button = 0;  // "~ 2", where the focus goes after a PRINT
constexpr double ReportTop = 1500;     // twips: where the report starts on every page
constexpr double ReportBottom = 1000;  // twips kept free above the paper's bottom edge
// Left and right of the text: 0.75 inch, inside what any printer reaches.
constexpr double ReportMargin = 1080;

bool samplePresent(const colour::Curve& c) { return c[3] > 0; }

// The lines `text` takes within `room` twips: broken after the last blank that lets a line
// fit, or within a word that alone is too long; nothing is left out.
QStringList wrapped(const ui::Printer& p, const QString& text, double room) {
    QStringList lines;
    QString rest = text;
    while (p.TextWidth(rest) > room && rest.size() > 1) {
        qsizetype fits = 1;
        while (fits < rest.size() && p.TextWidth(rest.left(fits + 1)) <= room) ++fits;
        const qsizetype blank = rest.lastIndexOf(QLatin1Char(' '), fits);
        const qsizetype cut = blank > 0 && !rest.left(blank).trimmed().isEmpty() ? blank : fits;
        lines << rest.left(cut);
        rest = QStringLiteral(" ") + rest.mid(cut).trimmed();
    }
    lines << rest;
    return lines;
}
}  // namespace

void WIYI::startLine(double lineHeight) {
    ui::Printer& p = *Report;
    // A line that would pass the bottom margin starts a new page at the top.
    if (p.CurrentY + lineHeight > p.ScaleHeight() - ReportBottom) {
        p.NewPage();
        p.CurrentY = ReportTop;
    }
    p.CurrentX = ReportMargin;
}

void WIYI::printRule() {
    ui::Printer& p = *Report;
    p.FontSize = ReportFontSize;
    const double room = p.ScaleWidth() - 2 * ReportMargin;
    const double dash = p.TextWidth(QStringLiteral("-"));
    const int dashes = dash > 0 ? static_cast<int>(room / dash) : 0;
    startLine(p.TextHeight(QStringLiteral("-")));
    p.ForeColor = ui::qb(0);
    p.Print(QString(dashes, QLatin1Char('-')));
}

void WIYI::printLine(const QString& head, const QString& value, int valueColour) {
    ui::Printer& p = *Report;
    p.FontSize = ReportFontSize;
    const double room = p.ScaleWidth() - 2 * ReportMargin, height = p.TextHeight(QStringLiteral("Xg"));
    const QStringList heads = wrapped(p, head, room);
    p.ForeColor = ui::qb(value.isEmpty() ? 1 : 0);
    for (qsizetype k = 0; k < heads.size(); ++k) {
        startLine(height);
        const bool last = k + 1 == heads.size();
        // The value follows its head on the head's last line when it fits there.
        if (!last || value.isEmpty() || p.TextWidth(heads[k] + value) > room) {
            p.Print(heads[k]);
            continue;
        }
        p.PrintOnLine(heads[k]);
        p.ForeColor = ui::qb(valueColour);
        p.Print(value);
        return;
    }
    if (value.isEmpty()) return;
    p.ForeColor = ui::qb(valueColour);
    for (const QString& line : wrapped(p, value, room)) {
        startLine(height);
        p.Print(line);
    }
}

bool WIYI::LISTP() {
    // A result that is not there prints nothing.
    QString head, value;
    if (SelectedRow == 1) {
        if (!samplePresent(Sample1) || textOf(Label2[0]).empty()) return false;
        // The line names the whiteness the panel shows.
        head = WhitenessView == 1 ? QStringLiteral(" Whiteness ( CIE D65-10 ) : ") : QStringLiteral(" Whiteness ( ASTM ) : ");
        value = QString::fromStdString(formatted(numberIn(Label2[0]), " ##0.00  "));
        if (numberIn(Label2[5]) != 0) value += QStringLiteral("     ") + QString::fromStdString(textOf(Label2[5]));
    } else if (SelectedRow == 3 && Grades) {
        head = QStringLiteral(" Grey Scale for colour change (AATCC 1992) :");
        value = QString::fromStdString(Grades->change.text);
    } else if (SelectedRow == 4 && Grades) {
        head = QStringLiteral(" Grey Scale for staining (AATCC 1992) : ");
        value = QString::fromStdString(Grades->staining.text);
    } else {
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!Report) {
        if (ReportTarget.isEmpty()) ReportTarget = ui::printTarget("WIYI");
        Report = std::make_unique<ui::Printer>(ReportTarget);
        Report->record = ReportRecord;
    }
    if (!PrintStarted) {
        Report->DrawStyle = ui::DrawSolid;
        Report->CurrentY = ReportTop;
        PrintStarted = true;
        printRule();
    }
    printLine(QStringLiteral(" Name :  ") + QString::fromStdString(textOf(Text1[0])), {}, 1);
    printLine(head, value, 12);
    printRule();
    clearSamples();
    QApplication::restoreOverrideCursor();
    Command1[WhitenessMeasure2Button].setFocus();
    return true;
}

void WIYI::endReport() {
    if (!Report) return;
    ReportPages = Report->pageCount();
    Report->EndDoc();
    Report.reset();
    ReportTarget.clear();
}

}  // namespace tinctor::qc
