#pragma once
// What a PDF file holds, read back with the poppler tools (pdfinfo,
// pdftotext), which tools/install-deps installs for the tests.
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

inline QString UscitaComando(const QString& comando, const QStringList& argomenti)
{
    QProcess p;
    p.start(comando, argomenti);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Number of pages; -1 when the file cannot be read as a PDF.
inline int PaginePdf(const QString& percorso)
{
    const auto m = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
                       .match(UscitaComando(QStringLiteral("pdfinfo"), {percorso}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of one page (1 the first), or of every page when `pagina` is 0.
inline QString TestoPdf(const QString& percorso, int pagina = 0)
{
    QStringList a{QStringLiteral("-layout")};
    if (pagina > 0)
        a << QStringLiteral("-f") << QString::number(pagina) << QStringLiteral("-l") << QString::number(pagina);
    return UscitaComando(QStringLiteral("pdftotext"), a << percorso << QStringLiteral("-"));
}

// The box of the first word of a page, in points from the page's top left:
// x min, y min, x max, y max; empty when there is none.
inline QList<double> RiquadroPrimaParola(const QString& percorso)
{
    const QString html = UscitaComando(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), percorso, QStringLiteral("-")});
    const auto m = QRegularExpression(
                       QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)")re"))
                       .match(html);
    if (!m.hasMatch())
        return {};
    return {m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble()};
}
